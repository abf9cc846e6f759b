/*
 * Maps each piece of drawn content to a structure element of PdfStructure and returns its number,
 * or kArtifact for content that belongs to no element. The constructor keeps a copy of the
 * document's anchors sorted by page and height. For each page the caller calls beginPage, then
 * beginItem for each item (readingOrder gives the order), then tagFor for each piece of that
 * item's content. tagFor depends on what beginItem has set up: the current item, its blocks on the
 * page, placed links, pictures and leaders, and a band cell. Maps keyed by document and block
 * number, by list or table, and by link index keep a repeated piece of text in the element it
 * first got.
 */
#include "engine/pdf/pdftagging.h"

#include "engine/layout/textlayout.h"
#include "engine/pdf/pdfstructure.h"
#include "engine/textproperties.h"
#include "engine/units.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Third part of an m_cellElements key for a list block: one block's LI, Lbl and LBody each get
// their own entry under the same document and block number.
constexpr int kListItem = 1;
constexpr int kListLabel = 2;
constexpr int kListBody = 3;

// Both bounds are strict, so rectangles that only touch do not overlap: 0..10 and 10..20 give 10 <
// 10, which is false, and the two stay separate columns.
bool overlapsHorizontally(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right();
}

// Where the layout of block has its origin, in the document's layout: the
// top left corner of its bounding rectangle, where Qt draws it (the lines of
// an indented paragraph begin to the right of it).
QPointF blockOrigin(const QTextDocument &document, const QTextBlock &block)
{
    return document.documentLayout()->blockBoundingRect(block).topLeft();
}

// Whether point (the start of a piece of drawn text, or a picture's centre)
// lies on area, a piece of a line: from its left edge to just before its
// right one, where the next piece begins.
bool onArea(const QRectF &area, const QPointF &point)
{
    // The right edge is exclusive less the tolerance, so a point where the next piece starts
    // belongs to that piece. For an area from 10 to 20, x = 19.9 lies on it and x = 20 does not.
    constexpr qreal tolerance = 0.05;
    return point.x() >= area.left() - tolerance && point.x() < area.right() - tolerance &&
           point.y() >= area.top() - tolerance && point.y() <= area.bottom() + tolerance;
}

QByteArray headingRole(int level)
{
    // Levels outside 1 to 6 are clamped: 0 gives "H1" and 9 gives "H6".
    return "H" + QByteArray::number(std::clamp(level, 1, 6));
}

// Whether the item is a cell of the table its row band makes: texts whose
// role is left to the band, or that head a row or column of it.
bool isBandCell(const PreparedItem &item)
{
    // Only the rows of a table band make cells, and only from text items whose role leaves the
    // cell type open or names a header.
    const bool rowBand = item.bandRole == BandRole::TableRow || item.bandRole == BandRole::TableHeader;
    const bool cellRole = item.role == ObjectRole::Auto || item.role == ObjectRole::ColumnHeader ||
                          item.role == ObjectRole::RowHeader;
    return rowBand && cellRole && item.kind == PreparedItem::Kind::Text;
}

} // namespace

PdfTagger::PdfTagger(const PreparedDocument &document, PdfStructure &structure)
    : m_document(document), m_structure(structure), m_anchors(document.anchors)
{
    // The sort is stable, so anchors with the same page and height keep their document order.
    // openSections walks through this list once, with m_nextAnchor as its position.
    std::stable_sort(m_anchors.begin(), m_anchors.end(),
                     [](const PreparedAnchor &a, const PreparedAnchor &b) {
                         return a.page != b.page ? a.page < b.page : a.y < b.y;
                     });
}

// Takes runs of consecutive items that share a bandRow. A bandRow that comes back after another
// starts a separate run. Within each run, columns are read left to right and each column from top
// to bottom.
std::vector<const PreparedItem *> PdfTagger::readingOrder(const std::vector<PreparedItem> &items)
{
    std::vector<const PreparedItem *> ordered;
    ordered.reserve(items.size());
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start;
        while (end < items.size() && items[end].bandRow == items[start].bandRow)
            ++end;
        // Columns: objects that overlap horizontally, directly or through
        // another, stand in one column; columns are read left to right.
        const size_t count = end - start;
        // A union-find forest: each entry points to another item of its column, and a root points
        // to itself.
        std::vector<size_t> column(count);
        std::iota(column.begin(), column.end(), 0);
        const auto find = [&column](size_t i) {
            // Path halving: each step moves i to its grandparent, which keeps later lookups short.
            while (column[i] != i)
                i = column[i] = column[column[i]];
            return i;
        };
        // Tests every pair in the run, so items that overlap only through a third still end up in
        // one column.
        for (size_t a = 0; a < count; ++a)
            for (size_t b = a + 1; b < count; ++b)
                if (overlapsHorizontally(items[start + a].rect, items[start + b].rect))
                    column[find(b)] = find(a);
        // The left edge of a column is the smallest left edge of its items. For A at 0..50, B at
        // 40..90 and C at 100..150, A and B form one column with left edge 0 and C forms a column
        // at 100. The order is A and B, by their tops, and then C.
        std::vector<qreal> columnLeft(count, std::numeric_limits<qreal>::max());
        for (size_t i = 0; i < count; ++i)
            columnLeft[find(i)] = std::min(columnLeft[find(i)], items[start + i].rect.left());
        std::vector<size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        // Items of one column have equal column edges, so they sort by their tops. The stable sort
        // keeps items with equal tops in their input order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const qreal left[2] = {columnLeft[find(a)], columnLeft[find(b)]};
            if (left[0] != left[1])
                return left[0] < left[1];
            return items[start + a].rect.top() < items[start + b].rect.top();
        });
        for (size_t i : order)
            ordered.push_back(&items[start + i]);
        start = end;
    }
    return ordered;
}

int PdfTagger::container()
{
    // Sections are not closed in the middle of an item, so every element an item makes hangs under
    // the same innermost open Sect, or under the Document when none is open.
    return m_sections.empty() ? m_structure.root() : m_sections.back().second;
}

void PdfTagger::openSections(int page, qreal y)
{
    // Uses each anchor that lies on an earlier page, or on this page no more than 0.5 below y,
    // exactly once. Each such anchor closes the open sections of its level and deeper ones, then
    // opens a Sect under what remains. With sections of levels 1 and 2 open, an anchor of level 2
    // closes the level 2 section and opens its Sect inside the level 1 one.
    const std::vector<PreparedAnchor> &anchors = m_anchors;
    while (m_nextAnchor < anchors.size()) {
        const PreparedAnchor &anchor = anchors[m_nextAnchor];
        if (anchor.page > page || (anchor.page == page && anchor.y > y + 0.5))
            break;
        ++m_nextAnchor;
        while (!m_sections.empty() && m_sections.back().first >= anchor.level)
            m_sections.pop_back();
        m_sections.emplace_back(anchor.level, m_structure.add(container(), "Sect"));
        // A new section restarts heading nesting, so its first heading from rich text becomes H1.
        m_pageHeadingLevel = 0;
        m_openHeadings.clear();
    }
}

void PdfTagger::beginPage(int page, const std::vector<const PreparedItem *> &items)
{
    m_page = page;
    // The pointers are kept for the whole page: listElement searches them for the other items of a
    // list band.
    m_pageItems = items;
}

std::vector<PdfTagger::Block> PdfTagger::blocksOf(const PreparedItem &item) const
{
    std::vector<Block> blocks;
    const QTextDocument *document = item.text.document.get();
    if (!document)
        return blocks;
    const qreal scale = item.text.scale;
    // A negative toPosition means the item shows its document to the end.
    const int to = item.text.toPosition < 0 ? document->characterCount() : item.text.toPosition;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    // Starts at the block that holds fromPosition and stops at the first block that begins at or
    // after to. A continued text therefore yields only the blocks it shows.
    for (QTextBlock block = document->findBlock(item.text.fromPosition);
         block.isValid() && block.position() < to; block = block.next()) {
        const QRectF r = layout->blockBoundingRect(block);
        // Layout coordinates are divided by kLayoutScale. The height of the part shown before
        // (documentTop) is taken off y, the result is scaled by the item's scale and moved to the
        // item's corner.
        const QRectF onPage(item.rect.left() + r.left() / kLayoutScale * scale,
                            item.rect.top() + (r.top() / kLayoutScale - item.text.documentTop) * scale,
                            r.width() / kLayoutScale * scale, r.height() / kLayoutScale * scale);
        blocks.push_back({block.blockNumber(), onPage});
    }
    return blocks;
}

const PdfTagger::Block *PdfTagger::blockAt(const std::vector<Block> &blocks, const QPointF &point) const
{
    // Returns the first block that holds the point within 0.5. Otherwise it returns the leftmost
    // block level with the point that begins to its right. It returns null when no block is level
    // with the point, or none lies to its right.
    const Block *beside = nullptr;
    for (const Block &block : blocks) {
        if (point.y() < block.rect.top() - 0.5 || point.y() > block.rect.bottom() + 0.5)
            continue;
        if (point.x() >= block.rect.left() - 0.5 && point.x() <= block.rect.right() + 0.5)
            return &block;
        // A list's label stands left of its paragraph.
        if (point.x() < block.rect.left() && (!beside || block.rect.left() < beside->rect.left()))
            beside = &block;
    }
    return beside;
}

void PdfTagger::beginItem(const PreparedItem &item, bool footer)
{
    // Resets everything the previous item left. A footer returns right after the reset, and tagFor
    // makes all of its content an artifact.
    m_item = &item;
    m_footer = footer;
    m_blocks.clear();
    m_placedLinks.clear();
    m_placedPictures.clear();
    m_placedLeaders.clear();
    m_itemDocument = item.text.document.get();
    m_cell = -1;
    if (footer)
        return;
    openSections(m_page, item.rect.top());
    if (item.kind == PreparedItem::Kind::Text && m_itemDocument) {
        m_blocks = blocksOf(item);
        placeLinksAndPictures();
        // Short texts share one document wherever they stand (a heading on
        // every page); only the continuation of a text keeps its elements.
        // (Elements a list's labels made for the items beside them stay.)
        if (item.text.documentTop <= 0 && !m_begun.insert(m_itemDocument).second) {
            // Only the entries of this document: going through all of them
            // for every item would grow with the square of the pages.
            constexpr int least = std::numeric_limits<int>::min();
            constexpr int most = std::numeric_limits<int>::max();
            m_blockElements.erase(m_blockElements.lower_bound({m_itemDocument, least}),
                                  m_blockElements.upper_bound({m_itemDocument, most}));
            const void *document = m_itemDocument;
            m_cellElements.erase(m_cellElements.lower_bound({document, least, least}),
                                 m_cellElements.upper_bound({document, most, most}));
        }
    }
    // Leaving the table rows forgets their band tables, so the next table band starts a new Table
    // element.
    if (item.bandRole != BandRole::TableRow && item.bandRole != BandRole::TableHeader)
        m_bandTables.clear();
    // Likewise, a list band that follows any other item starts a new L.
    if (item.bandRole != BandRole::List)
        m_list = -1;
    // The cell is made once per item, so all the text of a band cell goes into a single TH or TD.
    if (isBandCell(item))
        m_cell = tableCell();
}

int PdfTagger::addFigure(int parent, const QRectF &area, const QString &alt)
{
    // The area is in screen units from the page's top left corner. Scaled to points, its bottom
    // edge measured from the top becomes pageHeight minus bottom, the box's lower y in PDF space.
    const int element = m_structure.add(parent, "Figure");
    m_structure.setAlt(element, alt);
    // The bounding box in PDF points, y upwards.
    constexpr qreal pointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;
    const qreal pageHeight =
        m_document.pages[size_t(m_page)].sizeMm.height() / kMillimetresPerInch * kPointsPerInch;
    m_structure.setBoundingBox(element, m_page,
                               QRectF(area.left() * pointsPerUnit, pageHeight - area.bottom() * pointsPerUnit,
                                      area.width() * pointsPerUnit, area.height() * pointsPerUnit));
    return element;
}

int PdfTagger::figure(const QRectF &area)
{
    // Uses the item's own alternate text, and a fixed default text when the item has none.
    return addFigure(container(), area,
                     m_item && !m_item->alt.isEmpty() ? m_item->alt : QStringLiteral("Abbildung"));
}

int PdfTagger::inlineFigure(const QRectF &area)
{
    // The picture's centre finds its block. Without a block the Figure hangs under the container
    // with neither alt text nor box.
    const QPointF centre = area.center();
    const Block *block = blockAt(m_blocks, centre);
    if (!block)
        return m_structure.add(container(), "Figure");
    QString alt;
    for (const PlacedPicture &picture : m_placedPictures)
        if (onArea(picture.area, centre)) {
            alt = picture.alt;
            break;
        }
    if (alt.isEmpty())
        alt = QStringLiteral("Abbildung im Text");
    // The figure is placed inside the paragraph or list body of its block, with the alt text of
    // the picture whose area holds the centre.
    return addFigure(richElement(*m_itemDocument, block->number, false), area, alt);
}

void PdfTagger::placeLinksAndPictures()
{
    // Records the areas on the page of links, pictures and (in a table of contents only) leader
    // fragments, cut into one area per line, so that points of drawn text can be matched to them
    // later.
    for (const Block &block : m_blocks) {
        const QTextBlock textBlock = m_itemDocument->findBlockByNumber(block.number);
        const QTextLayout *layout = textBlock.layout();
        if (!layout)
            continue;
        for (auto it = textBlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
            // A picture is a character of the text, with a format of its own.
            const bool picture = format.isImageFormat();
            const bool leader = m_item->role == ObjectRole::Toc && format.hasProperty(kLeaderProperty);
            if (!link && !picture && !leader)
                continue;
            const int start = fragment.position() - textBlock.position();
            const int end = start + fragment.length();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // The part of the fragment on this line; when from is not below to, the fragment
                // does not reach this line.
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                const auto areaOf = [&](int first, int last) {
                    return QRectF(
                               toPage(*m_itemDocument, textBlock, QPointF(line.cursorToX(first), line.y())),
                               toPage(*m_itemDocument, textBlock,
                                      QPointF(line.cursorToX(last), line.y() + line.height())))
                        .normalized();
                };
                if (leader && from < to)
                    m_placedLeaders.push_back(areaOf(from, to));
                if (link && from < to)
                    m_placedLinks.push_back(
                        {fragment.position(), areaOf(from, to), format.anchorHref(), fragment.text()});
                // One area for each character, since each picture is one character: two pictures
                // in a fragment with one format get two areas.
                for (int at = from; picture && at < to; ++at)
                    m_placedPictures.push_back(
                        {areaOf(at, at + 1),
                         format.property(QTextFormat::ImageAltText).toString().simplified()});
            }
        }
    }
}

int PdfTagger::tagFor(const QRectF &area, ContentKind kind)
{
    // Content with no current item, footer content, graphics and artifact items are kept out of
    // the tree. Pictures become figures only inside a text item that has a document.
    if (!m_item || m_footer || kind == ContentKind::Graphic || m_item->role == ObjectRole::Artifact)
        return PdfStructure::kArtifact;
    if (kind == ContentKind::Picture)
        return m_itemDocument && m_item->kind == PreparedItem::Kind::Text ? inlineFigure(area)
                                                                          : PdfStructure::kArtifact;
    const QPointF point = area.topLeft();
    // The band role comes before the item's role. A table row without a cell, such as a picture
    // item, falls through to the role switch.
    switch (m_item->bandRole) {
    case BandRole::TableRow:
    case BandRole::TableHeader:
        if (m_cell >= 0)
            return m_cell;
        break;
    case BandRole::List:
        return listElement(point);
    case BandRole::Auto:
        break;
    }
    switch (m_item->role) {
    case ObjectRole::Toc:
        return tocElement(point);
    case ObjectRole::Heading1:
    case ObjectRole::Heading2:
    case ObjectRole::Heading3: {
        // One element per heading item name and container: a template heading repeated in the same
        // section reuses its element, and a new section gives it a new one. Its level becomes the
        // base for headings in rich text, so after a Heading2 item a text heading of level 1
        // becomes H3.
        const auto key = std::make_pair(container(), m_item->name);
        const auto found = m_templateHeadings.find(key);
        if (found != m_templateHeadings.end())
            return found->second;
        const int level = m_item->role == ObjectRole::Heading1   ? 1
                          : m_item->role == ObjectRole::Heading2 ? 2
                                                                 : 3;
        m_pageHeadingLevel = level;
        m_openHeadings.clear();
        return m_templateHeadings[key] = m_structure.add(container(), headingRole(level));
    }
    default:
        return textElement(point);
    }
}

int PdfTagger::textElement(const QPointF &point)
{
    // A point on no block falls back to the first block. Without any block, each call makes a new
    // P. A point more than 0.5 left of its block is taken as a list label.
    const Block *block = blockAt(m_blocks, point);
    if (!block)
        block = m_blocks.empty() ? nullptr : &m_blocks.front();
    if (!block || !m_itemDocument)
        return m_structure.add(container(), "P");
    const int element = richElement(*m_itemDocument, block->number, point.x() < block->rect.left() - 0.5);
    return webLinkAt(point, element);
}

QPointF PdfTagger::toPage(const QTextDocument &document, const QTextBlock &block, const QPointF &point) const
{
    // The same conversion as blocksOf, applied to a point in a block's own line coordinates after
    // adding the block's origin.
    const qreal scale = m_item->text.scale / kLayoutScale;
    const QPointF origin = blockOrigin(document, block);
    return QPointF(m_item->rect.left() + (origin.x() + point.x()) * scale,
                   m_item->rect.top() + ((origin.y() + point.y()) / kLayoutScale - m_item->text.documentTop) *
                                            m_item->text.scale);
}

int PdfTagger::webLinkAt(const QPointF &point, int owner)
{
    // The link's fragment position within the document identifies it across pieces of text. On the
    // same page its element is reused and its rectangle grows. On another page a new Link element
    // replaces the map entry.
    const auto placed = std::find_if(m_placedLinks.begin(), m_placedLinks.end(),
                                     [&](const PlacedLink &link) { return onArea(link.area, point); });
    if (placed == m_placedLinks.end())
        return owner;
    const auto key = std::make_pair(m_itemDocument, placed->fragment);
    const auto found = m_webLinkOf.find(key);
    if (found != m_webLinkOf.end() && found->second < m_webLinks.size() &&
        m_webLinks[found->second].page == m_page) {
        WebLink &link = m_webLinks[found->second];
        link.rect = link.rect.united(placed->area);
        return link.element;
    }
    const int element = m_structure.add(owner, "Link");
    m_webLinkOf[key] = m_webLinks.size();
    m_webLinks.push_back({element, m_page, placed->area, placed->address, placed->text});
    return element;
}

// Tables are looked at first, lists second and plain blocks last. m_lastParagraph remembers the
// element that a continued paragraph joins.
int PdfTagger::richElement(const QTextDocument &document, int blockNumber, bool label)
{
    const auto key = std::make_pair(&document, blockNumber);
    const QTextBlock block = document.findBlockByNumber(blockNumber);
    if (QTextTable *table = QTextCursor(block).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        return m_lastParagraph = richTableCell(*table, cell.row(), cell.column());
    }
    if (QTextList *list = block.textList()) {
        // A default-inserted 0 is taken as not yet made, and makes the list's L under the current
        // container.
        auto &listElement = m_groupElements[list];
        if (listElement == 0)
            listElement = m_structure.add(container(), "L");
        const auto itemKey = std::make_tuple(static_cast<const void *>(&document), blockNumber, kListItem);
        auto item = m_cellElements.find(itemKey);
        if (item == m_cellElements.end())
            item = m_cellElements.emplace(itemKey, m_structure.add(listElement, "LI")).first;
        const int part = label ? kListLabel : kListBody;
        const auto partKey = std::make_tuple(static_cast<const void *>(&document), blockNumber, part);
        const auto found = m_cellElements.find(partKey);
        if (found != m_cellElements.end())
            return found->second;
        const int element = m_structure.add(item->second, label ? "Lbl" : "LBody");
        if (!label)
            m_lastParagraph = element;
        return m_cellElements[partKey] = element;
    }
    const auto found = m_blockElements.find(key);
    if (found != m_blockElements.end())
        return found->second;
    // The pieces of a paragraph too long to lay out whole read as one.
    if (block.blockFormat().boolProperty(kContinuedParagraphProperty) && m_lastParagraph >= 0)
        return m_blockElements[key] = m_lastParagraph;
    const int level = block.blockFormat().headingLevel();
    const QByteArray role = level > 0 ? headingRole(nestedHeadingLevel(level)) : QByteArray("P");
    return m_blockElements[key] = m_lastParagraph = m_structure.add(container(), role);
}

int PdfTagger::nestedHeadingLevel(int level)
{
    // Closes the open headings of this level and deeper, then goes one below the heading above,
    // capped at 6. With a page heading level of 1, text headings of levels 1, 2, 2 and 1 become
    // H2, H3, H3 and H2.
    while (!m_openHeadings.empty() && m_openHeadings.back().first >= level)
        m_openHeadings.pop_back();
    const int made =
        std::min((m_openHeadings.empty() ? m_pageHeadingLevel : m_openHeadings.back().second) + 1, 6);
    m_openHeadings.emplace_back(level, made);
    return made;
}

int PdfTagger::richTableCell(const QTextTable &table, int row, int column)
{
    // On first sight the whole table is built. A table nested in a cell of another hangs under
    // that cell through the recursive call. Later calls only look up a cell, and fall back to the
    // Table element.
    const void *key = &table;
    if (!m_groupElements.count(key)) {
        // A table inside a cell of another is part of that cell.
        int parent = container();
        if (const auto *outer = qobject_cast<const QTextTable *>(table.parentFrame())) {
            const QTextTableCell around = outer->cellAt(table.firstPosition());
            if (around.isValid())
                parent = richTableCell(*outer, around.row(), around.column());
        }
        const int element = m_structure.add(parent, "Table");
        m_groupElements[key] = element;
        // Every row with all its cells: a reader counts the cells of a row
        // to know which column a value stands in, so empty cells keep
        // their places, and a merged cell says how far it reaches.
        const int headerRows = table.format().headerRowCount();
        for (int r = 0; r < table.rows(); ++r) {
            const int tableRow = m_structure.add(element, "TR");
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                // cellAt returns the merged cell for each position it covers; only its own top
                // left position makes an element.
                if (!cell.isValid() || cell.row() != r || cell.column() != c)
                    continue; // covered by a merged cell
                const bool header = r < headerRows;
                const int cellElement = m_structure.add(tableRow, header ? "TH" : "TD");
                if (header)
                    m_structure.setHeaderScope(cellElement, PdfStructure::HeaderScope::Column);
                m_structure.setSpan(cellElement, cell.rowSpan(), cell.columnSpan());
                m_structure.keepWhenEmpty(cellElement);
                m_cellElements[std::make_tuple(key, r, c)] = cellElement;
            }
        }
    }
    const auto found = m_cellElements.find(std::make_tuple(key, row, column));
    return found != m_cellElements.end() ? found->second : m_groupElements[key];
}

int PdfTagger::tocElement(const QPointF &point)
{
    // Leader areas (the fill between caption and page number) are artifacts.
    for (const QRectF &leader : m_placedLeaders)
        if (onArea(leader, point))
            return PdfStructure::kArtifact;
    // A new TOC starts when none exists or the section has changed.
    if (m_toc < 0 || m_tocSection != container()) {
        m_toc = m_structure.add(container(), "TOC");
        m_tocSection = container();
    }
    for (size_t i = 0; i < m_document.links.size(); ++i) {
        const PreparedLink &link = m_document.links[i];
        // A link's rectangle is widened by 1 on every side before testing the point.
        if (link.page != m_page || !link.rect.adjusted(-1, -1, 1, 1).contains(point))
            continue;
        const auto found = m_links.find(int(i));
        if (found != m_links.end())
            return found->second;
        // An entry holds its caption and number as a reference to the
        // entry's page, the link inside it.
        const int entry = m_structure.add(m_toc, "TOCI");
        // m_links is also what linkElement reads, so a link index gets a single Link element
        // whichever of the two asks first.
        return m_links[int(i)] = m_structure.add(m_structure.add(entry, "Reference"), "Link");
    }
    // A line that leads nowhere (a category of the index).
    const Block *block = blockAt(m_blocks, point);
    // All points on no block of this document share the key -2, and so share one P.
    const auto key = std::make_pair(m_itemDocument, block ? block->number : -2);
    const auto found = m_blockElements.find(key);
    if (found != m_blockElements.end())
        return found->second;
    return m_blockElements[key] = m_structure.add(m_structure.add(m_toc, "TOCI"), "P");
}

int PdfTagger::listElement(const QPointF &point)
{
    // One L for each band row on each page: a new page or a new band row starts another list.
    if (m_list < 0 || m_listRow != std::make_pair(m_page, m_item->bandRow)) {
        m_list = m_structure.add(container(), "L");
        m_listRow = {m_page, m_item->bandRow};
    }
    // The leftmost object of the band holds the labels; each paragraph of
    // the others is an item, its label the one level with it.
    const PreparedItem *labels = nullptr;
    for (const PreparedItem *other : m_pageItems)
        if (other->bandRow == m_item->bandRow && other->bandRole == BandRole::List &&
            (!labels || other->rect.left() < labels->rect.left()))
            labels = other;
    const bool isLabel = labels == m_item;
    const QTextDocument *bodyDocument = m_itemDocument;
    const Block *block = nullptr;
    std::vector<Block> bodyBlocks;
    if (isLabel) {
        for (const PreparedItem *other : m_pageItems) {
            if (other == m_item || other->bandRow != m_item->bandRow || other->bandRole != BandRole::List)
                continue;
            bodyBlocks = blocksOf(*other);
            bodyDocument = other->text.document.get();
            // The point's x is moved to the body's first block, so blockAt finds the body
            // paragraph level with the label.
            QPointF level(bodyBlocks.empty() ? point.x() : bodyBlocks.front().rect.left(), point.y());
            block = blockAt(bodyBlocks, level);
            if (block)
                break;
        }
    } else {
        block = blockAt(m_blocks, point);
    }
    const int number = block ? block->number : -1;
    const auto itemKey = std::make_tuple(static_cast<const void *>(bodyDocument), number, kListItem);
    auto item = m_cellElements.find(itemKey);
    // Keys use the body's document, so a label and its body share one LI. Without a block (number
    // -1), each call makes a new LI and a new part.
    if (item == m_cellElements.end() || number < 0)
        item = m_cellElements.insert_or_assign(itemKey, m_structure.add(m_list, "LI")).first;
    const auto partKey =
        std::make_tuple(static_cast<const void *>(bodyDocument), number, isLabel ? kListLabel : kListBody);
    const auto found = m_cellElements.find(partKey);
    if (found != m_cellElements.end() && number >= 0)
        return found->second;
    return m_cellElements[partKey] = m_structure.add(item->second, isLabel ? "Lbl" : "LBody");
}

int PdfTagger::tableCell()
{
    // Each table number keeps its own Table, and a new one is made when the container changes. A
    // new TR starts when the page or the band row changes, so a band row continued on another page
    // opens a new row.
    BandTable &table = m_bandTables[m_item->table];
    if (table.element < 0 || table.container != container()) {
        table.element = m_structure.add(container(), "Table");
        table.container = container();
        table.rowKey = {-1, -1};
    }
    if (table.rowKey != std::make_pair(m_page, m_item->bandRow)) {
        table.row = m_structure.add(table.element, "TR");
        table.rowKey = {m_page, m_item->bandRow};
    }
    const bool rowHeader = m_item->role == ObjectRole::RowHeader;
    // Row header items get row scope; column header items and every cell of a header band get
    // column scope.
    const bool header =
        rowHeader || m_item->role == ObjectRole::ColumnHeader || m_item->bandRole == BandRole::TableHeader;
    const int element = m_structure.add(table.row, header ? "TH" : "TD");
    if (header)
        m_structure.setHeaderScope(element, rowHeader ? PdfStructure::HeaderScope::Row
                                                      : PdfStructure::HeaderScope::Column);
    // An empty cell keeps its place in the row (an empty header above the
    // unit column); a row of empty cells only is left out.
    m_structure.keepWhenEmpty(element);
    return element;
}

int PdfTagger::linkElement(int index)
{
    // Makes the Link under the current container unless tocElement has already made it as a table
    // of contents entry.
    const auto found = m_links.find(index);
    if (found != m_links.end())
        return found->second;
    return m_links[index] = m_structure.add(container(), "Link");
}

} // namespace engine
