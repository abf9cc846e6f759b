#include "app/customtexts.h"

#include "app/textfiles.h"

namespace {

// The raw title and entry-list texts, before braces are removed.
struct RawGroup {
    QString title;
    QString entryList;
};

// At most kMaxCustomGroups groups; rest keeps what is left behind them.
QList<RawGroup> splitGroups(QString &rest)
{
    QList<RawGroup> raw;
    while (raw.size() < kMaxCustomGroups) {
        RawGroup g;
        const qsizetype open = rest.indexOf(QLatin1Char('{'));
        const qsizetype close = rest.indexOf(QLatin1Char('}'));
        // Title: from the first "{" to the first "}", both included. A missing
        // brace gives the title the whole text up to where it would be.
        if (close >= 0)
            g.title = rest.mid(open < 0 ? 0 : open, open < 0 ? close + 1 : close - open + 1);
        else
            g.title = open < 0 ? QString() : rest.mid(open);
        rest = close >= 0 ? trimControl(rest.mid(close + 1)) : QString();
        const qsizetype next = rest.indexOf(QLatin1Char('{'));
        if (next >= 0) {
            g.entryList = rest.left(next);
            rest = rest.mid(next);
            raw.append(g);
        } else {
            g.entryList = rest;
            rest.clear();
            raw.append(g);
            break;
        }
    }
    return raw;
}

} // namespace

QList<CustomTextEntry> parseCustomGroupEntries(const QString &entryList)
{
    QList<CustomTextEntry> entries;
    QString rest = entryList;
    qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    do {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        CustomTextEntry e;
        // Without a comma there is no text "before the comma": the name is empty.
        e.displayName = comma < 0 ? QString() : trimControl(rest.left(comma));
        // The file name runs to the ";"; a comma behind it (or none at all)
        // leaves the file base name empty.
        if (comma >= 0 && semicolon > comma)
            e.fileBaseName = trimControl(rest.mid(comma + 1, semicolon - comma - 1));
        entries.append(e);
        if (semicolon < 0)
            break;
        rest = rest.mid(semicolon + 1);
        semicolon = rest.indexOf(QLatin1Char(';'));
    } while (semicolon >= 0);
    return entries;
}

QList<CustomGroup> parseCustomTextIndex(const QString &indexText, QStringList *skipped)
{
    QList<CustomGroup> groups;
    if (!indexText.contains(QLatin1Char('{')))
        return groups;
    const auto note = [skipped](const QString &text) {
        if (skipped)
            *skipped << text;
    };
    QString rest = indexText;
    const QList<RawGroup> raw = splitGroups(rest);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString title = raw[i].title;
        title.remove(QLatin1Char('{'));
        title.remove(QLatin1Char('}'));
        // Files rely on a short title ending the list; the user hears of it.
        if (title.size() < 2) {
            const qsizetype dropped = raw.size() - i + rest.count(QLatin1Char('{'));
            note(QStringLiteral("Die Gruppe \"%1\" hat einen Titel von weniger als zwei Zeichen; sie und alles "
                                "Folgende (%2 Gruppen) werden nicht angezeigt.")
                     .arg(raw[i].title)
                     .arg(dropped));
            return groups;
        }
        CustomGroup group{title, {}};
        for (const CustomTextEntry &entry : parseCustomGroupEntries(raw[i].entryList)) {
            // The file base name is a file in "customRTFs", nothing elsewhere.
            if (isPlainFileName(entry.fileBaseName))
                group.entries.append(entry);
            else
                note(QStringLiteral("Der Eintrag \"%1\" der Gruppe \"%2\" nennt \"%3\", keine Datei im Ordner "
                                    "\"customRTFs\"; er wird nicht angezeigt.")
                         .arg(entry.displayName, title, entry.fileBaseName));
        }
        groups.append(group);
    }
    if (const qsizetype more = rest.count(QLatin1Char('{')); more > 0)
        note(QStringLiteral("Es werden höchstens %1 Gruppen angezeigt; %2 weitere Gruppen ab \"%3\" werden nicht "
                            "angezeigt.")
                 .arg(kMaxCustomGroups)
                 .arg(more)
                 .arg(rest.left(rest.indexOf(QLatin1Char('}')) + 1).left(80)));
    return groups;
}

void addToCustomTextMap(CustomTextMap &map, const QList<CustomGroup> &groups)
{
    for (const CustomGroup &g : groups)
        for (const CustomTextEntry &e : g.entries)
            map.insert(e.displayName, e.fileBaseName);
}
