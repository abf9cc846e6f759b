#include "engine/rtf/rtfdocumentbuilder.h"
#include "engine/units.h"

#include <QImage>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace engine::rtf {

namespace {

// Qt recomputes a table's grid on each change, so very long tables cost
// quadratic time; after this many rows a table continues as a new one.
constexpr int kMaxRowsPerTable = 400;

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
    m_table = nullptr;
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
    const int columns = static_cast<int>(m_cellDocuments.size());
    Sink &main = *m_main;
    int row = 0;
    if (m_table && m_table->rows() < kMaxRowsPerTable) {
        if (columns > m_table->columns())
            m_table->appendColumns(columns - m_table->columns());
        m_table->appendRows(1);
        row = m_table->rows() - 1;
    } else {
        QTextTableFormat format;
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        if (cellRightEdgesTwips.size() == size_t(columns)) {
            QList<QTextLength> widths;
            int left = 0;
            for (int edge : cellRightEdgesTwips) {
                widths << QTextLength(QTextLength::FixedLength,
                                      qBound(1, edge - left, 31680) / kTwipsPerScreenUnit);
                left = qMax(left, edge);
            }
            format.setColumnWidthConstraints(widths);
        }
        m_table = main.cursor.insertTable(1, columns, format);
    }
    for (int column = 0; column < columns; ++column) {
        QTextDocument *cellDocument = m_cellDocuments[column].get();
        if (cellDocument->isEmpty() && cellDocument->blockCount() <= 1)
            continue;
        QTextCursor cursor = m_table->cellAt(row, column).firstCursorPosition();
        // A fragment's first block merges into the block it lands in and
        // would lose its format, so that block takes it over first.
        cursor.setBlockFormat(cellDocument->firstBlock().blockFormat());
        cursor.setBlockCharFormat(cellDocument->firstBlock().charFormat());
        cursor.insertFragment(QTextDocumentFragment(cellDocument));
    }
    m_cellDocuments.clear();
    main.cursor.movePosition(QTextCursor::End);
    main.needBlock = false;
    main.dirty = false;
}

void DocumentBuilder::finish(const QTextBlockFormat &block, const QTextCharFormat &chars,
                             const ListMembership &list)
{
    if (m_main->dirty)
        closeParagraph(*m_main, block, chars, list);
}

} // namespace engine::rtf
