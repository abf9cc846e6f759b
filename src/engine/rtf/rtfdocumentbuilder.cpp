#include "engine/rtf/rtfdocumentbuilder.h"
#include "engine/textproperties.h"
#include "engine/units.h"

#include <QImage>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace engine::rtf {

namespace {

// A cell's lines as Qt draws them in a collapsed table. Hairlines are kept
// at half a screen unit: thinner lines would not be drawn at all.
void applyCellBorders(QTextTableCellFormat &format, const CellBorders &borders)
{
    if (!borders.edges)
        return;
    const qreal width = std::clamp(borders.widthTwips / qreal(kTwipsPerScreenUnit), 0.5, 8.0);
    format.setBorderBrush(QBrush(Qt::black));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setTopBorder(borders.edges & EdgeTop ? width : 0);
    format.setLeftBorder(borders.edges & EdgeLeft ? width : 0);
    format.setBottomBorder(borders.edges & EdgeBottom ? width : 0);
    format.setRightBorder(borders.edges & EdgeRight ? width : 0);
}

// Qt recomputes a table's grid on each change, so very long tables cost
// quadratic time; after this many rows a table continues as a new one.
constexpr size_t kMaxRowsPerTable = 400;
// Cell widths in twips: a cell without an edge of its own gets the default,
// and none is narrower than a line or wider than any page.
constexpr int kDefaultCellTwips = 1134;
constexpr int kMinCellTwips = 15;
constexpr int kMaxCellTwips = 31680;

} // namespace

struct DocumentBuilder::Sink {
    explicit Sink(QTextDocument *document) : cursor(document) {}
    QTextCursor cursor;
    bool needBlock = false; // the last paragraph is closed; content opens a new block
    bool dirty = false;     // content since the last paragraph end
    std::map<int, QTextList *> lists;
};

struct DocumentBuilder::Level {
    struct Row {
        std::vector<std::unique_ptr<QTextDocument>> cells;
        std::vector<CellDefinition> definitions; // one per cell, edges rising
        int leftTwips = 0;
        int heightTwips = 0;
        bool header = false;
    };
    // The row being collected: one document per cell.
    std::vector<std::unique_ptr<QTextDocument>> cellDocuments;
    std::unique_ptr<Sink> cell;
    bool cellHasContent = false;
    std::vector<Row> rows; // the table being collected
};

DocumentBuilder::DocumentBuilder(QTextDocument &document)
    : m_document(document), m_main(std::make_unique<Sink>(&document))
{
}

DocumentBuilder::~DocumentBuilder() = default;

DocumentBuilder::Level &DocumentBuilder::level(int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    while (int(m_levels.size()) < depth)
        m_levels.push_back(std::make_unique<Level>());
    return *m_levels[depth - 1];
}

DocumentBuilder::Sink &DocumentBuilder::sinkAt(int depth)
{
    if (depth <= 0)
        return *m_main;
    Level &open = level(depth);
    if (!open.cell) {
        open.cellDocuments.push_back(std::make_unique<QTextDocument>());
        open.cellDocuments.back()->setUndoRedoEnabled(false);
        open.cell = std::make_unique<Sink>(open.cellDocuments.back().get());
    }
    open.cellHasContent = true;
    return *open.cell;
}

DocumentBuilder::Sink &DocumentBuilder::target(int depth)
{
    depth = std::clamp(depth, 0, kMaxTableDepth);
    flushDeeperThan(depth);
    return sinkAt(depth);
}

void DocumentBuilder::flushDeeperThan(int depth)
{
    for (int d = int(m_levels.size()); d > depth; --d)
        flushTable(d);
}

void DocumentBuilder::ensureBlock(Sink &sink)
{
    if (!sink.needBlock)
        return;
    // Fresh formats: the default insertBlock() would copy the previous
    // block's format, list membership included.
    sink.cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    sink.needBlock = false;
}

void DocumentBuilder::insertText(const QString &text, const QTextCharFormat &format, int depth)
{
    if (text.isEmpty())
        return;
    Sink &sink = target(depth);
    ensureBlock(sink);
    sink.cursor.insertText(text, format);
    sink.dirty = true;
}

void DocumentBuilder::insertImage(const PictureResult &picture, const QTextCharFormat &format, int depth)
{
    const QImage &image = picture.image;
    const QSizeF sizePx = picture.sizeScreen;
    Sink &sink = target(depth);
    ensureBlock(sink);
    // Resources live in the main document, which outlives the cell documents.
    const QString name = QStringLiteral("rtfimage:%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    imageFormat.setName(name);
    if (!sizePx.isEmpty()) {
        imageFormat.setWidth(sizePx.width());
        imageFormat.setHeight(sizePx.height());
    }
    // What a tagged PDF gives as the picture's alternative text.
    if (!picture.description.isEmpty())
        imageFormat.setProperty(QTextFormat::ImageAltText, picture.description);
    sink.cursor.insertImage(imageFormat);
    sink.dirty = true;
}

void DocumentBuilder::closeParagraph(Sink &sink, const QTextBlockFormat &block, const QTextCharFormat &chars,
                                     const ListMembership &list)
{
    ensureBlock(sink);
    sink.cursor.setBlockFormat(block);
    sink.cursor.setBlockCharFormat(chars);
    if (list.key != 0) {
        auto it = sink.lists.find(list.key);
        if (it != sink.lists.end()) {
            it->second->add(sink.cursor.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(list.style);
            listFormat.setIndent(list.level + 1);
            sink.lists[list.key] = sink.cursor.createList(listFormat);
        }
    }
    sink.needBlock = true;
    sink.dirty = false;
}

void DocumentBuilder::endParagraph(const QTextBlockFormat &block, const QTextCharFormat &chars,
                                   const ListMembership &list, int depth)
{
    closeParagraph(target(depth), block, chars, list);
}

void DocumentBuilder::endCell(const QTextBlockFormat &block, const QTextCharFormat &chars,
                              const ListMembership &list, int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    closeParagraph(target(depth), block, chars, list);
    Level &open = level(depth);
    if (open.cellDocuments.size() < kMaxCellsPerRow)
        open.cell.reset();
}

void DocumentBuilder::forgetList(int key)
{
    m_main->lists.erase(key);
    for (const auto &open : m_levels) {
        if (open->cell)
            open->cell->lists.erase(key);
    }
}

bool DocumentBuilder::rowPending(int depth) const
{
    return depth >= 1 && depth <= int(m_levels.size()) && m_levels[depth - 1]->cellHasContent;
}

bool DocumentBuilder::paragraphHasContent(int depth) const
{
    if (depth <= 0)
        return m_main->dirty && deepestOpenDepth() == 0;
    if (depth > int(m_levels.size()))
        return false;
    const Level &open = *m_levels[depth - 1];
    return open.cell && open.cell->dirty;
}

int DocumentBuilder::deepestOpenDepth() const
{
    for (int d = int(m_levels.size()); d >= 1; --d) {
        const Level &open = *m_levels[d - 1];
        if (open.cellHasContent || !open.rows.empty())
            return d;
    }
    return 0;
}

void DocumentBuilder::endRow(const RowDefinition &definition, int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    // Tables inside the row's cells end with it.
    flushDeeperThan(depth);
    Level &open = level(depth);
    open.cell.reset();
    open.cellHasContent = false;
    if (open.cellDocuments.empty())
        return;
    Level::Row row;
    row.cells = std::move(open.cellDocuments);
    open.cellDocuments.clear();
    row.leftTwips = definition.leftTwips;
    row.heightTwips = definition.heightTwips;
    row.header = definition.header;
    // Edges that rise, one per cell: a missing edge continues the row by the
    // width of its last cell (or two centimetres).
    int left = depth > 1 ? definition.leftTwips : 0;
    int lastWidth = kDefaultCellTwips;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        CellDefinition cell =
            i < definition.cells.size() ? definition.cells[i] : CellDefinition{left + lastWidth};
        cell.rightTwips = std::clamp(cell.rightTwips, left + kMinCellTwips, left + kMaxCellTwips);
        if (definition.rowBorders.edges) {
            if (!cell.borders.edges)
                cell.borders.widthTwips = definition.rowBorders.widthTwips;
            cell.borders.edges |= definition.rowBorders.edges & ~cell.borders.cleared;
        }
        lastWidth = cell.rightTwips - left;
        row.definitions.push_back(cell);
        left = cell.rightTwips;
    }
    open.rows.push_back(std::move(row));
    if (open.rows.size() >= kMaxRowsPerTable)
        flushTable(depth);
}

namespace {

// The columns of a table: the right edges of all its rows, edges closer
// than a tolerance taken as one (writers round differently from row to
// row), at most kMaxCellsPerRow of them.
std::vector<int> columnEdges(const std::vector<std::vector<int>> &rows)
{
    std::vector<int> all;
    for (const auto &edges : rows)
        all.insert(all.end(), edges.begin(), edges.end());
    std::sort(all.begin(), all.end());
    for (int tolerance = 30;; tolerance *= 2) {
        std::vector<int> grid;
        for (int edge : all) {
            if (grid.empty() || edge - grid.back() > tolerance)
                grid.push_back(edge);
            else
                grid.back() = edge; // the widest of close edges
        }
        if (grid.size() <= size_t(kMaxCellsPerRow))
            return grid;
    }
}

// The column of the grid that an edge falls on.
int columnOf(const std::vector<int> &grid, int edge)
{
    const auto it = std::lower_bound(grid.begin(), grid.end(), edge,
                                     [](int gridEdge, int e) { return gridEdge < e - 1; });
    // Edges merged into a wider one lie just below it.
    int column = int(it - grid.begin());
    while (column > 0 && grid[column - 1] >= edge)
        --column;
    return std::min(column, int(grid.size()) - 1);
}

} // namespace

void DocumentBuilder::flushTable(int depth)
{
    Level &open = level(depth);
    if (open.rows.empty())
        return;
    std::vector<std::vector<int>> rowEdges;
    int tableLeft = std::numeric_limits<int>::max();
    for (const Level::Row &row : open.rows) {
        rowEdges.emplace_back();
        for (const CellDefinition &cell : row.definitions)
            rowEdges.back().push_back(cell.rightTwips);
        tableLeft = std::min(tableLeft, row.leftTwips);
    }
    const std::vector<int> grid = columnEdges(rowEdges);
    // A table inside a cell begins where its rows do (\trleft), whether its
    // writer measured on the page or in the cell; the outer table keeps its
    // old reckoning from the margin.
    tableLeft = depth > 1 ? std::min(tableLeft, grid.front() - kMinCellTwips) : 0;

    // Lines are drawn where the source draws them, cell by cell: the
    // table itself has none, so a borderless layout table stays one.
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    int left = tableLeft;
    for (int edge : grid) {
        widths << QTextLength(QTextLength::FixedLength, std::max(1, edge - left) / kTwipsPerScreenUnit);
        left = edge;
    }
    format.setColumnWidthConstraints(widths);
    int headerRows = 0;
    while (headerRows < int(open.rows.size()) && open.rows[size_t(headerRows)].header)
        ++headerRows;
    format.setHeaderRowCount(headerRows);
    // Flushing may open a cell of the depth around the table, so it comes first.
    Sink &outer = sinkAt(depth - 1);
    QTextTable *table = outer.cursor.insertTable(int(open.rows.size()), int(grid.size()), format);

    const int columns = int(grid.size());
    // Cells are merged after all text is in: setting the first block's
    // character format would overwrite the cell's span, which lives there.
    // A cell that spans columns by its edges, or that Word merges with the
    // cells after it (\clmgf, \clmrg) or below it (\clvmgf, \clvmrg),
    // is one span; what a merged-in cell holds joins the span's cell.
    struct Span {
        int row, column, rows, columns;
    };
    std::vector<Span> spans;
    // Per column, the span that a cell merged into the one above joins.
    std::vector<int> openBelow(size_t(columns), -1);
    struct CellLook {
        int row, column;
        VerticalText text;
        int rowHeightTwips;
        CellBorders borders;
    };
    std::vector<CellLook> looks;
    for (int r = 0; r < int(open.rows.size()); ++r) {
        Level::Row &row = open.rows[r];
        int firstFree = 0;
        int lastColumn = 0;
        int lastSpan = -1; // the span of the row's cell before
        std::vector<int> nextBelow(size_t(columns), -1);
        for (size_t i = 0; i < row.cells.size(); ++i) {
            QTextCursor cursor;
            if (firstFree < columns) {
                // A cell spans the columns from the end of the one before it to its own edge.
                const int last = std::max(firstFree, columnOf(grid, row.definitions[i].rightTwips));
                const CellDefinition &definition = row.definitions[i];
                int span = -1;
                if (definition.horizontal == CellMerge::Continue && lastSpan >= 0 && spans[lastSpan].row == r) {
                    span = lastSpan;
                    spans[size_t(span)].columns = last - spans[size_t(span)].column + 1;
                } else if (definition.vertical == CellMerge::Continue && openBelow[size_t(firstFree)] >= 0) {
                    span = openBelow[size_t(firstFree)];
                    spans[size_t(span)].rows = r - spans[size_t(span)].row + 1;
                } else {
                    span = int(spans.size());
                    spans.push_back({r, firstFree, 1, last - firstFree + 1});
                    if (definition.text != VerticalText::None || definition.borders.edges)
                        looks.push_back({r, firstFree, definition.text, row.heightTwips, definition.borders});
                }
                if (definition.vertical != CellMerge::None)
                    for (int c = firstFree; c <= last; ++c)
                        nextBelow[size_t(c)] = span;
                const Span &joined = spans[size_t(span)];
                if (joined.row == r && joined.column == firstFree) {
                    cursor = table->cellAt(r, firstFree).firstCursorPosition();
                } else {
                    cursor = table->cellAt(joined.row, joined.column).lastCursorPosition();
                    QTextDocument *merged = row.cells[i].get();
                    if (!merged->isEmpty() || merged->blockCount() > 1)
                        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
                }
                lastSpan = joined.row == r ? span : -1;
                lastColumn = firstFree;
                firstFree = last + 1;
            } else {
                // Edges so close that two cells share a column: the text
                // joins the row's last cell rather than being lost.
                cursor = table->cellAt(r, lastColumn).lastCursorPosition();
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            }
            QTextDocument *cellDocument = row.cells[i].get();
            if (cellDocument->isEmpty() && cellDocument->blockCount() <= 1)
                continue;
            // A fragment's first block merges into the block it lands in and
            // would lose its format, so that block takes it over first.
            cursor.setBlockFormat(cellDocument->firstBlock().blockFormat());
            cursor.setBlockCharFormat(cellDocument->firstBlock().charFormat());
            cursor.insertFragment(QTextDocumentFragment(cellDocument));
        }
        openBelow = std::move(nextBelow);
    }
    for (const CellLook &look : looks) {
        QTextTableCell cell = table->cellAt(look.row, look.column);
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        if (look.text != VerticalText::None) {
            cellFormat.setProperty(kVerticalCellProperty, int(look.text));
            cellFormat.setProperty(kRowHeightProperty, look.rowHeightTwips / kTwipsPerScreenUnit);
        }
        applyCellBorders(cellFormat, look.borders);
        cell.setFormat(cellFormat);
    }
    for (const Span &span : spans)
        if (span.rows > 1 || span.columns > 1)
            table->mergeCells(span.row, span.column, span.rows, span.columns);
    open.rows.clear();
    outer.cursor.movePosition(QTextCursor::End);
    outer.needBlock = false;
    outer.dirty = false;
}

void DocumentBuilder::finish(const QTextBlockFormat &block, const QTextCharFormat &chars,
                             const ListMembership &list)
{
    flushDeeperThan(0);
    if (m_main->dirty)
        closeParagraph(*m_main, block, chars, list);
}

} // namespace engine::rtf
