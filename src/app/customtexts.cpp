#include "app/customtexts.h"

#include "app/textfiles.h"

namespace {

// The raw title and entry-list texts, before braces are removed.
struct RawGroup {
    QString title;
    QString entryList;
};

QList<RawGroup> splitGroups(QString rest)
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

QList<CustomGroup> parseCustomTextIndex(const QString &indexText)
{
    QList<CustomGroup> groups;
    if (!indexText.contains(QLatin1Char('{')))
        return groups;
    for (const RawGroup &raw : splitGroups(indexText)) {
        QString title = raw.title;
        title.remove(QLatin1Char('{'));
        title.remove(QLatin1Char('}'));
        if (title.size() < 2)
            break;
        groups.append({title, parseCustomGroupEntries(raw.entryList)});
    }
    return groups;
}

void addToCustomTextMap(CustomTextMap &map, const QList<CustomGroup> &groups)
{
    for (const CustomGroup &g : groups)
        for (const CustomTextEntry &e : g.entries)
            map.insert(e.displayName, e.fileBaseName);
}
