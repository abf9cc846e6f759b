/*
 * Pulls list items out of measure files by searching for the plain "<li>" and "</li>" markers. It
 * then turns them into CR LF lines, or splits them at the first "</ul>" into pros and cons.
 */
#include "catalogue/listfile.h"

#include "app/appstate.h"
#include "app/textfiles.h"
#include "catalogue/measurefolder.h"

QStringList listItems(const QString &text)
{
    // The markers are matched case-sensitively, so "<LI>" does not start an item.
    static const QLatin1String open("<li>"), close("</li>");
    QStringList items;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype itemStart = start + open.size();
        const qsizetype end = text.indexOf(close, itemStart);
        if (end < 0) {
            items << text.mid(itemStart);
            break;
        }
        items << text.mid(itemStart, end - itemStart);
        // Searching resumes after the closing marker, so text between items is skipped.
        from = end + close.size();
    }
    return items;
}

QString listToLines(const QString &text, bool numbered)
{
    QString result;
    int number = 1;
    for (const QString &item : listItems(text)) {
        if (numbered)
            result += QString::number(number) + QLatin1String(number < 10 ? "   " : " ");
        result += item + QStringLiteral("\r\n");
        ++number;
    }
    return result;
}

ProsCons splitProsCons(const QString &text)
{
    // Without "</ul>" there are no pros and the whole text is read for cons.
    const qsizetype split = text.indexOf(QLatin1String("</ul>"));
    const QString pros = split < 0 ? QString() : trimControl(text.left(split));
    // The cons start at the "</ul>" itself; that tag lies outside any item, so it is ignored.
    QString cons = split < 0 ? text : text.mid(split);
    cons.chop(1); // the blank that follows the file's last line
    return {listItems(pros), listItems(trimControl(cons))};
}

ProsCons readProsCons(const AppState &state, const QString &key)
{
    return splitProsCons(state.readDataText(textFolderFile(state, key, measurefiles::prosCons)));
}

QString constructionListText(const AppState &state, const QString &key)
{
    const QString text = state.readDataText(textFolderFile(state, key, measurefiles::constructionList));
    return trimControl(listToLines(text, true));
}
