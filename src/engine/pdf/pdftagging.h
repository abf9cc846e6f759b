#pragma once

#include "engine/pdf/pdfpaintdevice.h"
#include "engine/prepareddocument.h"

#include <QRectF>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class QTextDocument;
class QTextBlock;
class QTextLine;
class QTextTable;

// Decides the structure of a tagged PDF while its pages are written: one
// section per report entry (from the document's anchors, nested by their
// level), the items of each page in reading order, and for each piece of
// content the element it belongs to: headings and paragraphs, lists with
// their labels and bodies, tables with rows and cells, figures with their
// alternative texts, the index as a table of contents whose entries hold
// their links. Page footers and decoration are artifacts.
namespace engine {

class PdfStructure;

class PdfTagger {
public:
    PdfTagger(const PreparedDocument &document, PdfStructure &structure);

    // The items of a page in reading order: band rows as they were placed,
    // the objects of one row column by column (two-column pages read the
    // left column first, a picture is followed by its legend).
    static std::vector<const PreparedItem *> readingOrder(const std::vector<PreparedItem> &items);

    void beginPage(int page, const std::vector<const PreparedItem *> &items);
    // The item whose content follows; footer items are page furniture.
    void beginItem(const PreparedItem &item, bool footer);
    // The element of the picture of the current item, shown in area
    // (screen units on the page).
    int figure(const QRectF &area);
    // What content in area of the page (screen units) belongs to.
    int tagFor(const QRectF &area, ContentKind kind);
    // The Link element of link number index of the document (creating one
    // in the current section when its text had none).
    int linkElement(int index);

    // Links of a text to a web address (a custom text's hyperlinks), found
    // while its content was tagged: each becomes a Link element around its
    // text and an annotation over it.
    struct WebLink {
        int element;
        int page;
        QRectF rect; // on the page, screen units
        QString address;
        QString text;
    };
    // The web links met on the current page since the last call.
    std::vector<WebLink> takeWebLinks() { return std::exchange(m_webLinks, {}); }

private:
    struct Block {
        int number;
        QRectF rect; // on the page, screen units
    };
    int container();
    void openSections(int page, qreal y);
    std::vector<Block> blocksOf(const PreparedItem &item) const;
    const Block *blockAt(const std::vector<Block> &blocks, const QPointF &point) const;
    int textElement(const QPointF &point);
    // A picture inside a text (a custom text's), as a figure in the
    // element of its paragraph.
    int inlineFigure(const QRectF &area);
    int addFigure(int parent, const QRectF &area, const QString &alt);
    // Finds the web links and pictures in the lines of the current item's
    // blocks and where they stand on the page. This is done before the item
    // is drawn: asked while it draws, Qt's layout can move the glyphs it is
    // drawing (a line in two fonts then reads freed memory).
    void placeLinksAndPictures();
    // From the coordinates of block's layout onto the page (screen units).
    QPointF toPage(const QTextDocument &document, const QTextBlock &block, const QPointF &point) const;
    int richElement(const QTextDocument &document, int blockNumber, bool label);
    int webLinkAt(const QPointF &point, int owner);
    int tocElement(const QPointF &point);
    int listElement(const QPointF &point);
    // The cell of the current item in its band table, made when the item
    // begins, so that an empty cell still holds its place in the row.
    int tableCell();
    // The elements of a rich text's table: all its rows and cells at once,
    // empty and merged ones included; returns the cell at (row, column).
    int richTableCell(const QTextTable &table, int row, int column);
    // The level of a rich text's heading of level (as its author gave it)
    // in the section: below the page's own heading, one level below the
    // nearest heading before it of a higher level, the level of the one
    // before it of the same level. No level is skipped on the way down.
    int nestedHeadingLevel(int level);

    const PreparedDocument &m_document;
    PdfStructure &m_structure;
    std::vector<PreparedAnchor> m_anchors; // by page and height
    size_t m_nextAnchor = 0;
    std::vector<std::pair<int, int>> m_sections; // (level, element), innermost last
    int m_page = 0;
    std::vector<const PreparedItem *> m_pageItems;
    const PreparedItem *m_item = nullptr;
    bool m_footer = false;
    std::vector<Block> m_blocks;
    const QTextDocument *m_itemDocument = nullptr;
    // The pieces of the current item's lines that are a link (the part of
    // one line of it) or a picture, as placeLinksAndPictures found them.
    struct PlacedLink {
        int fragment; // the link's position in the document
        QRectF area;  // on the page, screen units
        QString address;
        QString text;
    };
    struct PlacedPicture {
        QRectF area;
        QString alt; // empty when the text gives none
    };
    std::vector<PlacedLink> m_placedLinks;
    std::vector<PlacedPicture> m_placedPictures;
    std::vector<QRectF> m_placedLeaders; // dot leaders of an index line: page furniture

    // Elements that continue from one part of a text to the next.
    std::map<std::pair<const QTextDocument *, int>, int> m_blockElements; // (document, block) -> element
    std::map<const void *, int> m_groupElements; // a list or table of a rich text -> its element
    std::map<std::tuple<const void *, int, int>, int> m_cellElements; // (table, row, column) -> cell or row
    std::vector<WebLink> m_webLinks;
    std::map<std::pair<const QTextDocument *, int>, size_t> m_webLinkOf; // (document, fragment) -> m_webLinks
    std::set<const QTextDocument *> m_begun; // documents whose first part was written
    std::map<int, int> m_links;              // link index -> Link element
    // Headings of the template by (section, object name): one heading
    // cut into parts or continued on the next page stays one element.
    std::map<std::pair<int, QString>, int> m_templateHeadings;
    int m_pageHeadingLevel = 0; // the template's last heading in the section
    // The rich text headings open below it: (level given, level made).
    std::vector<std::pair<int, int>> m_openHeadings;
    // The element of the last paragraph begun: a paragraph cut into pieces
    // (textparts.h) continues in it.
    int m_lastParagraph = -1;
    int m_toc = -1;
    int m_tocSection = -1;
    // The tables of consecutive row bands, by the objects' table names.
    struct BandTable {
        int element = -1;
        int container = -1;
        std::pair<int, int> rowKey{-1, -1}; // (page, band row) of the open row
        int row = -1;
    };
    std::map<QString, BandTable> m_bandTables;
    int m_cell = -1; // the current item's cell
    int m_list = -1;
    std::pair<int, int> m_listRow{-1, -1};
};

} // namespace engine
