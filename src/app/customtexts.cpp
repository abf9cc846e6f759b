#include "app/customtexts.h"

#include "app/textfiles.h"

#include <algorithm>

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

namespace {

bool isIndexSyntax(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
           c == QLatin1Char('[') || c == QLatin1Char(']') || c.unicode() < 32 || c.unicode() == 0x7f;
}

// A title as parseCustomTextIndex sees it: lines joined by blanks, double
// blanks reduced, brackets turned into parentheses.
QString titleAsRead(QString raw)
{
    raw.replace(QLatin1Char('\n'), QLatin1Char(' '));
    raw.replace(QLatin1Char('\r'), QLatin1Char(' '));
    raw.replace(QStringLiteral("  "), QStringLiteral(" "));
    raw.replace(QLatin1Char('['), QLatin1Char('('));
    raw.replace(QLatin1Char(']'), QLatin1Char(')'));
    return raw;
}

} // namespace

QString indexWithCustomTextEntry(const QString &indexText, const QString &groupTitle,
                                 const QString &displayName, const QString &fileBaseName)
{
    const QString line =
        QStringLiteral("  ") + displayName + QStringLiteral(", ") + fileBaseName + QLatin1Char(';');
    QString text = indexText;
    // The group whose title, as read, is groupTitle: its entries end where the next group opens.
    qsizetype open = text.indexOf(QLatin1Char('{'));
    while (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        qsizetype next = text.indexOf(QLatin1Char('{'), close);
        if (titleAsRead(text.mid(open + 1, close - open - 1)) == groupTitle) {
            qsizetype end = next < 0 ? text.size() : next;
            while (end > close + 1 && text[end - 1].unicode() <= 32)
                --end; // after the last entry, before the blank lines that follow it
            // An entry the file left without its ";" is closed, so that it
            // does not swallow the new one.
            const QString before = text.left(end);
            const QString terminator = before.endsWith(QLatin1Char(';')) || before.endsWith(QLatin1Char('}'))
                                           ? QString()
                                           : QStringLiteral(";");
            return before + terminator + QLatin1Char('\n') + line + text.mid(end);
        }
        open = next;
    }
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    return text + QLatin1Char('{') + groupTitle + QStringLiteral("}\n") + line;
}

QString customTextNameProblem(const QString &text, const QString &kind)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("%1 darf nicht leer sein.").arg(kind);
    if (std::any_of(text.begin(), text.end(), isIndexSyntax))
        return QStringLiteral(
                   "%1 \"%2\" enthält eines der Zeichen { } , ; [ ] oder einen Zeilenumbruch, die im "
                   "Verzeichnis der eigenen Texte nicht stehen können.")
            .arg(kind, text);
    if (text != text.trimmed() || text.contains(QStringLiteral("  ")))
        return QStringLiteral(
                   "%1 \"%2\" beginnt oder endet mit Leerzeichen oder enthält zwei hintereinander.")
            .arg(kind, text);
    return {};
}

QString usableCustomTextName(const QString &text, QChar replacement)
{
    QString name = text;
    for (QChar &c : name)
        if (isIndexSyntax(c))
            c = replacement;
    return name.simplified();
}
