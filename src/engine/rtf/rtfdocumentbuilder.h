#pragma once

#include "engine/rtf/rtfpicture.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include "engine/textproperties.h"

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
//
// Tables nest: content arrives with its depth (0 body text, 1 a cell of a
// table, 2 a cell of a table inside that cell, ...). Each depth collects
// its own rows; a table of depth d ends up in the cell of depth d - 1 that
// is open when content of a lower depth follows.
namespace engine::rtf {

// More cells than this in one row are merged into the last one: no real
// document comes near it, and it keeps a hostile row from costing much.
constexpr int kMaxCellsPerRow = 64;
// Tables inside tables deeper than this are set into the deepest one.
constexpr int kMaxTableDepth = 8;

// The edges of a cell that carry a line, as Word draws its table grid.
enum CellEdge : quint8 { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8 };
struct CellBorders {
    quint8 edges = 0;    // CellEdge bits
    quint8 cleared = 0;  // edges the cell takes without the row's line (\brdrnone)
    int widthTwips = 10; // \brdrw; Word's usual single line is half a point
};

// How a cell joins its neighbours: the first of merged cells (\clmgf,
// \clvmgf), or one merged into the cell before it in the row (\clmrg) or
// into the one above it (\clvmrg).
enum class CellMerge : quint8 { None, First, Continue };

// A cell of a row definition: its right edge (\cellx), whether Word
// sets its text vertically (\cltxbtlr, \cltxtbrl), and its merging.
struct CellDefinition {
    int rightTwips = 0;
    VerticalText text = VerticalText::None;
    CellBorders borders{};
    CellMerge horizontal = CellMerge::None;
    CellMerge vertical = CellMerge::None;
};

struct RowDefinition {
    std::vector<CellDefinition> cells;
    // \trleft: where the row begins. Tables inside cells are measured
    // from it; writers give their edges on the page or in the cell.
    int leftTwips = 0;
    // \trrh: the row's height, at least (its absolute value); 0 as its content needs.
    int heightTwips = 0;
    // \trbrdr…: lines the row gives all its cells (outer edges and the
    // lines between cells), besides each cell's own.
    CellBorders rowBorders;
    // \trhdr: a header row (repeated atop each page by Word); the rows
    // that open a table so are its header.
    bool header = false;
};

struct ListMembership {
    int key = 0; // paragraphs with the same key join one list; 0 = no list
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0; // 0-based nesting level
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument &document);
    ~DocumentBuilder();

    // depth routes the content into the current cell of the pending row of
    // that table depth (0 = body text); tables deeper than depth end first.
    void insertText(const QString &text, const QTextCharFormat &format, int depth);
    // The picture at its size in document units (screen pixels; an empty size keeps the
    // picture's own), with its description as alternative text.
    void insertImage(const PictureResult &picture, const QTextCharFormat &format, int depth);
    void endParagraph(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list,
                      int depth);
    // Ends the current paragraph and the cell of a table of depth >= 1; the
    // next content of that depth goes into the next cell.
    void endCell(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list,
                 int depth);
    // True while cells of a row of that depth have been collected that no \row has ended yet.
    bool rowPending(int depth) const;
    // Whether the paragraph being written at that depth has content yet.
    bool paragraphHasContent(int depth) const;
    // The deepest depth that has collected cells or rows (0 = none).
    int deepestOpenDepth() const;
    // Ends the pending row of a table of depth >= 1 with its definition.
    void endRow(const RowDefinition &definition, int depth);
    // Paragraphs of an old-style list end when a paragraph outside it comes.
    void forgetList(int key);
    // Applies the formats of a last paragraph that had no \par and closes a pending row and table.
    void finish(const QTextBlockFormat &block, const QTextCharFormat &chars, const ListMembership &list);

private:
    struct Sink;
    struct Level;
    // The sink of that depth, after the tables of greater depths have ended.
    Sink &target(int depth);
    // The sink of that depth as it is: the body or the open cell of a table.
    Sink &sinkAt(int depth);
    Level &level(int depth);
    void ensureBlock(Sink &sink);
    void closeParagraph(Sink &sink, const QTextBlockFormat &block, const QTextCharFormat &chars,
                        const ListMembership &list);
    // Writes the rows collected at depth as one table into the sink of depth - 1.
    void flushTable(int depth);
    void flushDeeperThan(int depth);

    QTextDocument &m_document;
    std::unique_ptr<Sink> m_main;
    std::vector<std::unique_ptr<Level>> m_levels; // [0] collects the tables of depth 1
    int m_imageCount = 0;
};

} // namespace engine::rtf
