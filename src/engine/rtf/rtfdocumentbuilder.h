#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include <map>
#include <memory>
#include <vector>

class QImage;
class QTextDocument;
class QTextTable;

// Writes what the RTF reader finds into a QTextDocument: text runs,
// paragraphs with their formats and list membership, pictures and table
// rows. Paragraph formats arrive when a paragraph ends (that is when RTF
// fixes them); a new block is opened only when content follows, so a
// closing \par leaves no empty paragraph behind.
//
// Cells of a table row are collected in documents of their own, and the
// rows of a table until the table ends, because RTF names the cells of a
// row only at its end and each row has cells of its own: the table's
// columns are the edges of all its rows together, and a cell spans the
// columns between its edges.
namespace engine::rtf {

// More cells than this in one row are merged into the last one: no real
// document comes near it, and it keeps a hostile row from costing much.
constexpr int kMaxCellsPerRow = 64;

struct ListMembership {
    int key = 0; // paragraphs with the same key join one list; 0 = no list
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0; // 0-based nesting level
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument &document);
    ~DocumentBuilder();

    // inTable routes the content into the current cell of the pending row.
    void insertText(const QString &text, const QTextCharFormat &format, bool inTable);
    // sizePx in document units (screen pixels); an empty size keeps the picture's own size.
    void insertImage(const QImage &image, QSizeF sizePx, const QTextCharFormat &format, bool inTable);
    void endParagraph(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list,
                      bool inTable);
    // Ends the current paragraph and the cell; the next content goes into the next cell.
    void endCell(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list);
    // True while cells of a row have been collected that no \row has ended yet.
    bool rowPending() const;
    // Ends the pending row: cellRightEdgesTwips are the \cellx values of its definition.
    void endRow(const std::vector<int> &cellRightEdgesTwips);
    // Paragraphs of an old-style list end when a paragraph outside it comes.
    void forgetList(int key);
    // Applies the formats of a last paragraph that had no \par and closes a pending row and table.
    void finish(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list);

private:
    struct Sink;
    Sink &target(bool inTable);
    Sink &cellSink();
    void ensureBlock(Sink &sink);
    void closeParagraph(Sink &sink, const QTextBlockFormat &block, const QTextCharFormat &chars,
                        const ListMembership &list);
    // Writes the rows collected so far as one table into the main document.
    void flushTable();

    struct Row {
        std::vector<std::unique_ptr<QTextDocument>> cells;
        std::vector<int> rightEdgesTwips; // one per cell, rising
    };

    QTextDocument &m_document;
    std::unique_ptr<Sink> m_main;
    // The row being collected: one document per cell.
    std::vector<std::unique_ptr<QTextDocument>> m_cellDocuments;
    std::unique_ptr<Sink> m_cell;
    bool m_cellHasContent = false;
    std::vector<Row> m_rows; // the table being collected
    int m_imageCount = 0;
};

} // namespace engine::rtf
