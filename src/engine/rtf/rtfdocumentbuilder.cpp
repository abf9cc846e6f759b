#include "engine/rtf/rtfdocumentbuilder.h"
#include "engine/units.h"

#include <QImage>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace engine::rtf {

namespace {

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

DocumentBuilder::DocumentBuilder(QTextDocument &document)
    : m_document(document), m_main(std::make_unique<Sink>(&document))
{
}

DocumentBuilder::~DocumentBuilder() = default;

DocumentBuilder::Sink &DocumentBuilder::target(bool inTable)
{
    if (inTable)
        return cellSink();
    flushTable();
    return *m_main;
}

DocumentBuilder::Sink &DocumentBuilder::cellSink()
{
    if (!m_cell) {
        m_cellDocuments.push_back(std::make_unique<QTextDocument>());
        m_cellDocuments.back()->setUndoRedoEnabled(false);
        m_cell = std::make_unique<Sink>(m_cellDocuments.back().get());
    }
    m_cellHasContent = true;
    return *m_cell;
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

void DocumentBuilder::insertText(const QString &text, const QTextCharFormat &format, bool inTable)
{
    if (text.isEmpty())
        return;
    Sink &sink = target(inTable);
    ensureBlock(sink);
    sink.cursor.insertText(text, format);
    sink.dirty = true;
}

void DocumentBuilder::insertImage(const QImage &image, QSizeF sizePx, const QTextCharFormat &format,
                                  bool inTable)
{
    Sink &sink = target(inTable);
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
                                   const ListMembership &list, bool inTable)
{
    closeParagraph(target(inTable), block, chars, list);
}

void DocumentBuilder::endCell(const QTextBlockFormat &block, const QTextCharFormat &chars,
                              const ListMembership &list)
{
    closeParagraph(cellSink(), block, chars, list);
    if (m_cellDocuments.size() < kMaxCellsPerRow)
        m_cell.reset();
}

void DocumentBuilder::forgetList(int key)
{
    m_main->lists.erase(key);
    if (m_cell)
        m_cell->lists.erase(key);
}

bool DocumentBuilder::rowPending() const
{
    return m_cellHasContent;
}

void DocumentBuilder::endRow(const std::vector<int> &cellRightEdgesTwips)
{
    m_cell.reset();
    m_cellHasContent = false;
    if (m_cellDocuments.empty())
        return;
    Row row;
    row.cells = std::move(m_cellDocuments);
    m_cellDocuments.clear();
    // Edges that rise, one per cell: a missing edge continues the row by the
    // width of its last cell (or two centimetres).
    int left = 0;
    int lastWidth = kDefaultCellTwips;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        int edge = i < cellRightEdgesTwips.size() ? cellRightEdgesTwips[i] : left + lastWidth;
        edge = std::clamp(edge, left + kMinCellTwips, left + kMaxCellTwips);
        lastWidth = edge - left;
        row.rightEdgesTwips.push_back(edge);
        left = edge;
    }
    m_rows.push_back(std::move(row));
    if (m_rows.size() >= kMaxRowsPerTable)
        flushTable();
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

void DocumentBuilder::flushTable()
{
    if (m_rows.empty())
        return;
    std::vector<std::vector<int>> rowEdges;
    for (const Row &row : m_rows)
        rowEdges.push_back(row.rightEdgesTwips);
    const std::vector<int> grid = columnEdges(rowEdges);

    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    int left = 0;
    for (int edge : grid) {
        widths << QTextLength(QTextLength::FixedLength, std::max(1, edge - left) / kTwipsPerScreenUnit);
        left = edge;
    }
    format.setColumnWidthConstraints(widths);
    Sink &main = *m_main;
    QTextTable *table = main.cursor.insertTable(int(m_rows.size()), int(grid.size()), format);

    const int columns = int(grid.size());
    // Cells are merged after all text is in: setting the first block's
    // character format would overwrite the cell's span, which lives there.
    struct Merge {
        int row, column, span;
    };
    std::vector<Merge> merges;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        Row &row = m_rows[r];
        int firstFree = 0;
        int lastColumn = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            QTextCursor cursor;
            if (firstFree < columns) {
                // A cell spans the columns from the end of the one before it to its own edge.
                const int last = std::max(firstFree, columnOf(grid, row.rightEdgesTwips[i]));
                if (last > firstFree)
                    merges.push_back({r, firstFree, last - firstFree + 1});
                cursor = table->cellAt(r, firstFree).firstCursorPosition();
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
    }
    for (const Merge &merge : merges)
        table->mergeCells(merge.row, merge.column, 1, merge.span);
    m_rows.clear();
    main.cursor.movePosition(QTextCursor::End);
    main.needBlock = false;
    main.dirty = false;
}

void DocumentBuilder::finish(const QTextBlockFormat &block, const QTextCharFormat &chars,
                             const ListMembership &list)
{
    flushTable();
    if (m_main->dirty)
        closeParagraph(*m_main, block, chars, list);
}

} // namespace engine::rtf
