#include "engine/layout/tablefit.h"

#include "engine/layout/rotatedcells.h"
#include "engine/layout/textlayout.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// What a column keeps however little room there is: a word of about
// eight letters, or its own width where the table gives it less. Tables at
// the top and inside cells share this rule, so that a table inside a cell
// gets the room its cell was sized for.
constexpr qreal kYieldingColumnUnits = 64;
// Room beside a column's longest word and its padding, so that rounding
// between layout and output never breaks the word.
constexpr qreal kWordSlackUnits = 8;
// A table wider than the text is reduced as a whole, its text with it, but
// no text below this size; below it, its columns narrow alone.
constexpr qreal kMinScaledFontPt = 6;

// What borders and padding take besides the columns' own widths.
qreal chromeOf(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    return 2 * (format.border() + format.margin()) +
           table->columns() * (format.cellSpacing() + 2 * format.cellPadding());
}

// The columns' widths as the table gives them; columns without a fixed
// width of their own get the average of the others (or an even share).
QList<qreal> columnWidths(const QTextTable *table, qreal availableUnits)
{
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    qreal fixed = 0;
    int fixedCount = 0;
    for (const QTextLength &length : constraints) {
        if (length.type() == QTextLength::FixedLength) {
            fixed += length.rawValue();
            ++fixedCount;
        }
    }
    const qreal usable = std::max<qreal>(1, availableUnits - chromeOf(table));
    const qreal average = fixedCount > 0 ? fixed / fixedCount : usable / std::max(1, table->columns());
    QList<qreal> widths;
    for (int column = 0; column < table->columns(); ++column) {
        const bool known = column < constraints.size() && constraints[column].type() == QTextLength::FixedLength;
        const bool percent = column < constraints.size() && constraints[column].type() == QTextLength::PercentageLength;
        widths << (known     ? constraints[column].rawValue()
                   : percent ? usable * constraints[column].rawValue() / 100
                             : average);
    }
    return widths;
}

// The tables that stand directly in the cells of table (not deeper).
QList<QTextTable *> nestedTables(const QTextTable *table)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : table->childFrames()) {
        if (auto *nested = qobject_cast<QTextTable *>(child))
            tables << nested;
    }
    return tables;
}

// The words of a text as the layout keeps them on one line: split at
// blanks, but not at no-break spaces ("20 mm"); a soft hyphen does not
// count as a break here, so that a column keeps its longest word whole.
QStringList unbreakableWords(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace() && c != QChar::Nbsp) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else if (c != QChar::SoftHyphen) {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The widest word of a cell: a column whose text a word processor sets on
// its side is kept at least this wide, so that no word breaks letter by letter.
qreal widestWord(const QTextTableCell &cell)
{
    qreal widest = 0;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (isTurnedText(part.charFormat())) {
                widest = std::max(widest, turnedTextSize(part.charFormat()).width());
                continue;
            }
            // Measured as the layout measures: on its device, where the
            // screen's hinting does not round each letter.
            const QFontMetricsF metrics(part.charFormat().font(), layoutDevice());
            for (const QString &word : unbreakableWords(part.text()))
                widest = std::max(widest, metrics.horizontalAdvance(word) / kLayoutScale);
        }
    }
    return widest;
}

qreal neededWidth(const QTextTable *table);

// The widest word of each column, from the cells of that column alone (a
// cell over several columns finds room in all of them).
QList<qreal> columnWords(const QTextTable *table)
{
    QList<qreal> words(table->columns(), 0);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column || cell.columnSpan() != 1)
                continue;
            words[column] = std::max(words[column], widestWord(cell));
        }
    }
    return words;
}

// The least each column needs: the tables inside its cells at their own
// least width, room for the longest word of each cell, and room for a
// short word where the table gives the column that much (given: the
// column widths as the table gives them; none: only what the column's
// content needs).
QList<qreal> columnMinimums(const QTextTable *table, const QList<qreal> &given)
{
    const qreal padding = 2 * table->format().cellPadding();
    QList<qreal> minimums(table->columns(), 0);
    for (int column = 0; column < table->columns() && column < given.size(); ++column)
        minimums[column] = std::min(given[column], kYieldingColumnUnits);
    for (const QTextTable *inner : nestedTables(table)) {
        const QTextTableCell cell = table->cellAt(inner->firstPosition());
        if (cell.isValid() && cell.columnSpan() == 1)
            minimums[cell.column()] = std::max(minimums[cell.column()], neededWidth(inner) + padding);
    }
    const QList<qreal> words = columnWords(table);
    for (int column = 0; column < table->columns(); ++column) {
        if (words[column] > 0)
            minimums[column] = std::max(minimums[column], words[column] + padding + kWordSlackUnits);
    }
    return minimums;
}

// What a table inside a cell needs at least, by the same rule its own
// columns are fitted with.
qreal neededWidth(const QTextTable *table)
{
    const QList<qreal> given = columnWidths(table, std::numeric_limits<qreal>::max() / 4);
    const QList<qreal> minimums = columnMinimums(table, given);
    return std::accumulate(minimums.begin(), minimums.end(), qreal(0)) + chromeOf(table);
}

// Reduces the text of a table (its nested tables included) by factor,
// keeping text at kMinScaledFontPt or its own smaller size.
void scaleText(QTextTable *table, qreal factor)
{
    QTextDocument *document = table->document();
    const qreal defaultPt = document->defaultFont().pointSizeF();
    struct Run {
        int position, length;
        qreal pointSize;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document->findBlock(table->firstPosition());
         block.isValid() && block.position() < table->lastPosition(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qreal given = fragment.charFormat().fontPointSize();
            const qreal size = given > 0 ? given : defaultPt;
            if (size > 0)
                runs.push_back({fragment.position(), fragment.length(),
                                std::max(size * factor, std::min(size, kMinScaledFontPt))});
        }
    }
    QTextCursor cursor(document);
    for (const Run &run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setFontPointSize(run.pointSize);
        cursor.mergeCharFormat(size);
    }
}

// Widths within usable that keep every column at its minimum where they
// can: a column below it takes first free room, then room from columns
// above their own minimum, in proportion to what they can spare.
QList<qreal> raisedToMinimums(QList<qreal> widths, const QList<qreal> &minimums, qreal usable)
{
    // Columns that make room for the tables in others keep room for a short word themselves.
    QList<qreal> floors;
    for (int i = 0; i < widths.size(); ++i)
        floors << std::min({widths[i], kYieldingColumnUnits, minimums[i]});
    const qreal least = std::accumulate(minimums.begin(), minimums.end(), qreal(0));
    if (least >= usable) {
        // Not even the minimums fit: each column keeps its floor where the
        // floors fit, and what is left goes to the columns that need more,
        // in proportion to their needs.
        const qreal floor = std::accumulate(floors.begin(), floors.end(), qreal(0));
        for (int i = 0; i < widths.size(); ++i) {
            if (floor >= usable || least <= floor)
                widths[i] = floor > 0 ? usable * floors[i] / floor : usable / widths.size();
            else
                widths[i] = floors[i] + (usable - floor) * (minimums[i] - floors[i]) / (least - floor);
        }
        return widths;
    }
    qreal deficit = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (widths[i] < minimums[i]) {
            deficit += minimums[i] - widths[i];
            widths[i] = minimums[i];
        }
    }
    const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
    const qreal excess = total - usable;
    if (excess <= 0 || deficit <= 0)
        return widths;
    qreal spare = 0;
    for (int i = 0; i < widths.size(); ++i)
        spare += std::max<qreal>(0, widths[i] - minimums[i]);
    for (int i = 0; i < widths.size(); ++i)
        widths[i] -= excess * std::max<qreal>(0, widths[i] - minimums[i]) / spare;
    return widths;
}

void fitTable(QTextTable *table, qreal availableUnits, bool nested);

void fitTablesIn(QTextFrame *frame, qreal widthUnits)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            fitTable(table, widthUnits, false);
        else
            fitTablesIn(child, widthUnits);
    }
}

// How much a table's text must shrink: as much as its columns are too wide
// for the text (a landscape table on a portrait page), and further where
// the longest words of its columns would not fit side by side at their size
// (the padding and the room beside each word stay as they are).
qreal shrinkFactor(const QTextTable *table, qreal availableUnits)
{
    const qreal usable = std::max<qreal>(1, availableUnits - chromeOf(table));
    const QList<qreal> given = columnWidths(table, availableUnits);
    const qreal total = std::accumulate(given.begin(), given.end(), qreal(0));
    qreal factor = total > usable ? usable / total : 1;
    const QList<qreal> words = columnWords(table);
    const qreal wordsTotal = std::accumulate(words.begin(), words.end(), qreal(0));
    const qreal besideWords = table->columns() * (2 * table->format().cellPadding() + kWordSlackUnits);
    if (wordsTotal > 0 && wordsTotal + besideWords > usable)
        factor = std::min(factor, std::max<qreal>(0, (usable - besideWords) / wordsTotal));
    return factor;
}

// Where a table too wide for the text even at its smallest text is cut into
// groups of columns, each as wide as the text: the first column of each
// group, in order (just {0} when the table fits).
QList<int> columnGroups(const QTextTable *table, const QList<qreal> &minimums, qreal availableUnits)
{
    const QTextTableFormat format = table->format();
    const qreal frame = 2 * (format.border() + format.margin());
    const qreal perColumn = format.cellSpacing() + 2 * format.cellPadding();
    QList<int> starts{0};
    qreal used = frame;
    for (int column = 0; column < minimums.size(); ++column) {
        const qreal need = minimums[column] + perColumn;
        if (used + need > availableUnits && column > starts.back()) {
            starts << column;
            used = frame;
        }
        used += need;
    }
    return starts;
}

// Copies a cell's format (without its span, which the table holds) and
// content into target.
void copyCell(const QTextTableCell &source, QTextTableCell target)
{
    QTextTableCellFormat format = source.format().toTableCellFormat();
    format.clearProperty(QTextFormat::TableCellRowSpan);
    format.clearProperty(QTextFormat::TableCellColumnSpan);
    target.setFormat(format);
    QTextCursor select = source.firstCursorPosition();
    select.setPosition(source.lastPosition(), QTextCursor::KeepAnchor);
    if (select.hasSelection())
        target.firstCursorPosition().insertFragment(select.selection());
}

// Cuts a table into tables of the columns from each start on, one below
// the other, every row in each (so header rows repeat in every group); the
// table itself keeps the first group. A cell over columns of two groups
// stays in the group of its first column. Returns the tables in order.
QList<QTextTable *> splitIntoColumnGroups(QTextTable *table, const QList<int> &starts)
{
    const int rows = table->rows();
    const int columns = table->columns();
    const QTextTableFormat format = table->format();
    QList<QTextLength> constraints = format.columnWidthConstraints();
    constraints.resize(columns, QTextLength());
    QList<QTextTable *> tables{table};
    QTextCursor cursor(table->document());
    cursor.beginEditBlock();
    for (qsizetype g = 1; g < starts.size(); ++g) {
        const int from = starts[g];
        const int to = g + 1 < starts.size() ? starts[g + 1] : columns;
        QTextTableFormat groupFormat = format;
        groupFormat.setColumnWidthConstraints(constraints.mid(from, to - from));
        groupFormat.clearProperty(QTextFormat::FrameWidth);
        cursor.setPosition(tables.back()->lastPosition() + 1);
        QTextTable *group = cursor.insertTable(rows, to - from, groupFormat);
        struct Merge {
            int row, column, rowSpan, columnSpan;
        };
        std::vector<Merge> merges;
        for (int row = 0; row < rows; ++row) {
            for (int column = from; column < to; ++column) {
                const QTextTableCell source = table->cellAt(row, column);
                if (source.row() != row || source.column() != column)
                    continue;
                copyCell(source, group->cellAt(row, column - from));
                if (source.rowSpan() > 1 || source.columnSpan() > 1)
                    merges.push_back({row, column - from, source.rowSpan(), std::min(source.columnSpan(), to - column)});
            }
        }
        // Spans are set once the text is in: a cell's first format holds them.
        for (const Merge &merge : merges)
            group->mergeCells(merge.row, merge.column, merge.rowSpan, merge.columnSpan);
        tables << group;
    }
    if (starts.size() > 1) {
        table->removeColumns(starts[1], columns - starts[1]);
        QTextTableFormat first = table->format();
        first.clearProperty(QTextFormat::FrameWidth);
        first.setColumnWidthConstraints(constraints.mid(0, starts[1]));
        table->setFormat(first);
    }
    cursor.endEditBlock();
    return tables;
}

// Narrows a table whose columns add up to more than availableUnits, in
// their proportions, and widens columns below their minimum; then fits
// the tables inside its cells to the cells' widths. A table inside a cell
// is measured against the cell: writers give its edges on the page or in
// the cell, often wider than the cell is.
void placeColumns(QTextTable *table, qreal availableUnits)
{
    const qreal usable = std::max<qreal>(1, availableUnits - chromeOf(table));
    const QList<qreal> given = columnWidths(table, availableUnits);
    QList<qreal> widths = given;
    const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (total > usable) {
        for (qreal &width : widths)
            width *= usable / total;
    }
    QList<qreal> minimums = columnMinimums(table, widths);
    // Room for short words yields where it would take room a longer word needs.
    if (std::accumulate(minimums.begin(), minimums.end(), qreal(0)) > usable)
        minimums = columnMinimums(table, {});
    widths = raisedToMinimums(widths, minimums, usable);
    if (widths != given) {
        QTextTableFormat format = table->format();
        QList<QTextLength> constraints;
        for (qreal width : widths)
            constraints << QTextLength(QTextLength::FixedLength, width);
        format.setColumnWidthConstraints(constraints);
        format.setWidth(QTextLength(QTextLength::FixedLength,
                                    std::accumulate(widths.begin(), widths.end(), qreal(0)) + chromeOf(table)));
        table->setFormat(format);
    }
    const qreal padding = 2 * table->format().cellPadding();
    for (QTextFrame *child : table->childFrames()) {
        auto *inner = qobject_cast<QTextTable *>(child);
        const QTextTableCell cell = table->cellAt(child->firstPosition());
        if (!cell.isValid()) {
            fitTablesIn(child, availableUnits);
            continue;
        }
        qreal cellWidth = 0;
        for (int column = cell.column(); column < cell.column() + cell.columnSpan(); ++column)
            cellWidth += widths[column];
        cellWidth = std::max<qreal>(1, cellWidth - padding);
        if (inner)
            fitTable(inner, cellWidth, true);
        else
            fitTablesIn(child, cellWidth);
    }
}

// A table of the text (not inside a cell) is reduced as a whole, its text
// with its columns, as a word processor prints a landscape table on a
// portrait page, and further until every column keeps its longest word.
// Where even the smallest text cannot keep the longest words of all its
// columns side by side, the table is cut into groups of columns, one below
// the other: every cell reaches the page, and no word breaks without a
// hyphen.
void fitTable(QTextTable *table, qreal availableUnits, bool nested)
{
    if (nested) {
        placeColumns(table, availableUnits);
        return;
    }
    if (const qreal factor = shrinkFactor(table, availableUnits); factor < 1)
        scaleText(table, factor);
    // Cut where the columns' content cannot stand side by side.
    const QList<qreal> minimums = columnMinimums(table, {});
    const QList<int> starts = columnGroups(table, minimums, availableUnits);
    for (QTextTable *group : splitIntoColumnGroups(table, starts))
        placeColumns(group, availableUnits);
}

} // namespace

void fitTablesToWidth(QTextDocument &document, qreal widthUnits)
{
    fitTablesIn(document.rootFrame(), widthUnits);
}

} // namespace engine
