#include "engine/layout/tablefit.h"

#include "engine/layout/rotatedcells.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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

// The widest word of a cell: a column whose text a word processor sets on
// its side is kept at least this wide, so that no word breaks letter by letter.
qreal widestWord(const QTextTableCell &cell)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    qreal widest = 0;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (isTurnedText(part.charFormat())) {
                widest = std::max(widest, turnedTextSize(part.charFormat()).width());
                continue;
            }
            const QFontMetricsF metrics(part.charFormat().font());
            for (const QString &word : part.text().split(space, Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
        }
    }
    return widest;
}

qreal neededWidth(const QTextTable *table);

// The least each column needs: the tables inside its cells at their own
// least width, room for the longest word of each cell, and room for a
// short word where the table gives the column that much (given: the
// column widths as the table gives them).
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
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column || cell.columnSpan() != 1)
                continue;
            minimums[column] = std::max(minimums[column], widestWord(cell) + padding + kWordSlackUnits);
        }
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

// Narrows a table whose columns add up to more than availableUnits, in
// their proportions, and widens columns below their minimum; then fits
// the tables inside its cells to the cells' widths. A table of the text
// (not inside a cell) is reduced as a whole, its text with its columns,
// as a word processor prints a landscape table on a portrait page. A table
// inside a cell is measured against the cell: writers give its edges on
// the page or in the cell, often wider than the cell is.
void fitTable(QTextTable *table, qreal availableUnits, bool nested)
{
    const qreal usable = std::max<qreal>(1, availableUnits - chromeOf(table));
    const QList<qreal> given = columnWidths(table, availableUnits);
    QList<qreal> widths = given;
    const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (total > usable) {
        for (qreal &width : widths)
            width *= usable / total;
        if (!nested)
            scaleText(table, usable / total);
    }
    widths = raisedToMinimums(widths, columnMinimums(table, widths), usable);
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

} // namespace

void fitTablesToWidth(QTextDocument &document, qreal widthUnits)
{
    fitTablesIn(document.rootFrame(), widthUnits);
}

} // namespace engine
