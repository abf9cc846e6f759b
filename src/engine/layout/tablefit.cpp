#include "engine/layout/tablefit.h"

#include "engine/textproperties.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// The narrowest a column of a table inside a cell gets: room for a short
// word, or for its longest word up to some twenty letters at 10 pt, so that a
// nested table squeezed into a narrow column wraps its text at word
// boundaries instead of letter by letter.
constexpr qreal kMinNestedColumnUnits = 48;
constexpr qreal kMaxWordColumnUnits = 160;
// What a column keeps when it makes room for the tables in other columns:
// a word of about eight letters.
constexpr qreal kYieldingColumnUnits = 64;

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
            const QFontMetricsF metrics(part.charFormat().font());
            for (const QString &word : part.text().split(space, Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
        }
    }
    return widest;
}

qreal neededWidth(const QTextTable *table, bool nested);

// The least each column needs: the tables inside its cells at their own
// least width, the longest word of a vertical-text cell, and in a table
// inside a cell room for its words.
QList<qreal> columnMinimums(const QTextTable *table, bool nested)
{
    const qreal padding = 2 * table->format().cellPadding();
    QList<qreal> minimums(table->columns(), 0);
    for (const QTextTable *inner : nestedTables(table)) {
        const QTextTableCell cell = table->cellAt(inner->firstPosition());
        if (cell.isValid() && cell.columnSpan() == 1)
            minimums[cell.column()] = std::max(minimums[cell.column()], neededWidth(inner, true) + padding);
    }
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column || cell.columnSpan() != 1)
                continue;
            const bool vertical = cell.format().boolProperty(kVerticalCellProperty);
            if (!vertical && !nested)
                continue;
            const qreal word = widestWord(cell) + padding + 8;
            minimums[column] = std::max(minimums[column], vertical ? word
                                                                   : std::clamp(word, kMinNestedColumnUnits,
                                                                                kMaxWordColumnUnits));
        }
    }
    return minimums;
}

qreal neededWidth(const QTextTable *table, bool nested)
{
    const QList<qreal> minimums = columnMinimums(table, nested);
    return std::accumulate(minimums.begin(), minimums.end(), qreal(0)) + chromeOf(table);
}

// Widths within usable that keep every column at its minimum where they
// can: a column below it takes first free room, then room from columns
// above their own minimum, in proportion to what they can spare.
QList<qreal> raisedToMinimums(QList<qreal> widths, QList<qreal> minimums, qreal usable)
{
    // Columns that make room for the tables in others keep room for a short word themselves.
    QList<qreal> floors;
    for (int i = 0; i < widths.size(); ++i) {
        floors << std::min(widths[i], kYieldingColumnUnits);
        minimums[i] = std::max(minimums[i], floors[i]);
    }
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
// the tables inside its cells to the cells' widths. A table inside a cell
// is measured against the cell: writers give its edges on the page or in
// the cell, often wider than the cell is.
void fitTable(QTextTable *table, qreal availableUnits, bool nested)
{
    const qreal usable = std::max<qreal>(1, availableUnits - chromeOf(table));
    const QList<qreal> given = columnWidths(table, availableUnits);
    QList<qreal> widths = given;
    const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (total > usable) {
        for (qreal &width : widths)
            width *= usable / total;
    }
    widths = raisedToMinimums(widths, columnMinimums(table, nested), usable);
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
