/*
 * Parses the lines of dataset.ini into parallel caption and file-name lists, and looks up a file
 * name by the first or the last matching caption.
 */
#include "app/textblocktable.h"

#include "app/textfiles.h"

QString TextBlockTable::fileNameOf(const QString &caption) const
{
    const int i = indexOf(caption);
    return i < 0 ? QString() : fileNames.at(i);
}

QString TextBlockTable::lastFileNameOf(const QString &caption) const
{
    const int i = lastIndexOf(caption);
    return i < 0 ? QString() : fileNames.at(i);
}

TextBlockTable parseTextBlockTable(const QStringList &lines, QStringList *refused)
{
    TextBlockTable table;
    // number starts at 1, so a refused entry names its line as an editor counts it.
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        const QString &line = lines[number - 1];
        if (line.isEmpty() || line.contains(QLatin1Char(';')) || line.contains(QLatin1Char('[')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" gives an empty caption and the whole line as its value;
        // "Dach=dach.rtf,3" gives caption "Dach" and value "dach.rtf".
        QString caption = eq < 0 ? QString() : line.left(eq);
        QString value = eq < 0 ? line : line.mid(eq + 1);
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma >= 0)
            value.truncate(comma);
        if (!isPlainFileName(value)) {
            if (refused)
                *refused << QStringLiteral("Zeile %1: %2").arg(number).arg(value);
            value.clear();
        }
        // Both lists grow on every kept line, refused ones included, so an index is valid in each
        // list.
        table.captions.append(caption);
        table.fileNames.append(value);
    }
    return table;
}
