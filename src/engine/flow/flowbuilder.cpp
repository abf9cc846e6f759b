/*
 * Turns the positioned bands of a prepared document into a flowing document of sections,
 * paragraphs and tables for a word processor. Builder walks the bands in order. A band that starts
 * a page may open a new section, and a run of table-row bands becomes one table over their
 * combined column grid. Every other band is split into columns by the items' horizontal extent and
 * laid out as stacked paragraphs, list paragraphs, a multi-column section or a one-row table.
 * Vertical gaps collect in m_space and become the space before the next block, and pending page
 * breaks and bookmarks attach to whichever block is added next.
 */
#include "engine/flow/flowbuilder.h"

#include "engine/flow/flowtext.h"
#include "engine/units.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace engine::flow {

namespace {

// Frames that touch or overlap by less than this still stand side by side;
// column edges closer than this are one edge of a table's grid.
constexpr qreal kTolerance = 1.0;

// A group of items whose horizontal extents overlap by more than kTolerance; left and right span
// all of them.
struct Column {
    std::vector<const PreparedItem *> items; // top to bottom
    qreal left = 0;
    qreal right = 0;
};

// The band's items as columns side by side, left to right.
std::vector<Column> columnsOf(const std::vector<PreparedItem> &items)
{
    std::vector<const PreparedItem *> byLeft;
    for (const PreparedItem &item : items)
        byLeft.push_back(&item);
    // Sorted by left edge, stably, so items with equal lefts keep the band's order.
    std::stable_sort(byLeft.begin(), byLeft.end(), [](const PreparedItem *a, const PreparedItem *b) {
        return a->rect.left() < b->rect.left();
    });
    std::vector<Column> columns;
    for (const PreparedItem *item : byLeft) {
        // An item starts a new column when its left edge is at or beyond the current column's
        // right minus kTolerance. Example: with a column spanning 10..100, an item at left 99.5
        // starts a new column (99.5 >= 99), while one at left 98 joins it and may widen its right.
        if (columns.empty() || item->rect.left() >= columns.back().right - kTolerance) {
            columns.push_back(Column{{item}, item->rect.left(), item->rect.right()});
            continue;
        }
        columns.back().items.push_back(item);
        columns.back().right = qMax(columns.back().right, item->rect.right());
    }
    // Within each column the items are then put top to bottom.
    for (Column &column : columns)
        std::stable_sort(column.items.begin(), column.items.end(), [](const PreparedItem *a, const PreparedItem *b) {
            return a->rect.top() < b->rect.top();
        });
    return columns;
}

// Only the first item's role decides, and an empty band is never a row band.
bool isRowBand(const PreparedBand &band)
{
    return !band.items.empty() && (band.items.front().bandRole == BandRole::TableRow ||
                                   band.items.front().bandRole == BandRole::TableHeader);
}

bool showsNothing(const PreparedItem &item)
{
    // A picture counts as empty only with neither a decoded image nor encoded bytes.
    if (item.kind == PreparedItem::Kind::Picture)
        return item.picture.image.isNull() && !item.picture.encoded;
    // A text item shows nothing without a document, or with an empty one and no counter template.
    return !item.text.document || (item.text.document->isEmpty() && item.text.counterTemplate.isEmpty());
}

// What a footer says, without its page numbers: pages whose footers differ
// only there share a section, as the fields count in the word processor.
QString footerKey(const std::vector<Paragraph> &footer)
{
    // Each run adds its text, or the field's enum number in its place, then a 0x1F, its font and
    // its size; each paragraph ends with 0x1E. Two footers that differ only in the number a page
    // field shows therefore give the same key.
    QString key;
    for (const Paragraph &paragraph : footer) {
        for (const Run &run : paragraph.runs)
            key += (run.field == Field::None ? run.text : QString::number(int(run.field))) + u'\x1f' + run.font +
                   QString::number(run.pointSize);
        key += u'\x1e';
    }
    return key;
}

// Holds the document under construction and the state carried from band to band; one Builder
// serves one build.
class Builder {
public:
    explicit Builder(const PreparedDocument &prepared) : m_prepared(prepared), m_text(m_document) {}

    Document build()
    {
        m_document.title = m_prepared.title;
        m_document.author = m_prepared.author;
        // The creation time is the moment of the build, in UTC.
        m_document.created = QDateTime::currentDateTimeUtc();
        // Anchors are mapped to band indexes before the loop, which then moves each band's names
        // into the pending list.
        assignBookmarks();
        const std::vector<PreparedBand> &bands = m_prepared.bands;
        for (size_t i = 0; i < bands.size();) {
            // startBand runs first, so section() has a section before anything of the band is
            // added.
            startBand(bands[i]);
            // The band's own heading levels apply to the text converted from it.
            m_headingLevels = bands[i].headingLevels;
            m_pendingBookmarks.insert(m_pendingBookmarks.end(), m_bookmarks[i].begin(), m_bookmarks[i].end());
            // A row band gathers the following row bands up to the first that starts a page or is
            // not a row band. Only band i can start a page, since the run stops at any later one
            // that does. The bookmarks of the whole run are pending before rowTable adds anything,
            // so they land on its first block.
            if (isRowBand(bands[i])) {
                size_t end = i + 1;
                while (end < bands.size() && isRowBand(bands[end]) && !bands[end].startsPage)
                    ++end;
                for (size_t j = i + 1; j < end; ++j)
                    m_pendingBookmarks.insert(m_pendingBookmarks.end(), m_bookmarks[j].begin(), m_bookmarks[j].end());
                rowTable(bands, i, end);
                i = end;
                continue;
            }
            band(bands[i]);
            ++i;
        }
        // A document without bands still gets one section.
        if (m_document.sections.empty())
            m_document.sections.emplace_back();
        // Bookmarks still pending, because the last bands added no block, need a block to sit on,
        // so an empty paragraph carries them.
        if (!m_pendingBookmarks.empty()) {
            Paragraph carrier;
            add(std::move(carrier));
        }
        // Every section gets at least one block, for example the single-column section opened
        // after a column section when nothing follows.
        for (Section &section : m_document.sections)
            if (section.blocks.empty())
                section.blocks.emplace_back(Paragraph{});
        return std::move(m_document);
    }

private:
    // Each anchor goes to the first band that reaches below it on its page.
    void assignBookmarks()
    {
        const std::vector<PreparedBand> &bands = m_prepared.bands;
        m_bookmarks.assign(bands.size(), {});
        for (const PreparedAnchor &anchor : m_prepared.anchors) {
            // With no bands the anchors have nothing to attach to and are dropped.
            if (bands.empty())
                break;
            // Any index past the last band is clamped to the last band.
            const size_t index = bandIndexAt(m_prepared, anchor.page, anchor.y);
            m_bookmarks[qMin(index, bands.size() - 1)].push_back(anchor.name);
        }
    }

    // Page size and margins go from millimetres to screen units to twips.
    Section sectionOf(const PreparedBand &band)
    {
        Section section;
        section.pageWidthTwips = screenToTwips(mmToUnits(band.sizeMm.width()));
        section.pageHeightTwips = screenToTwips(mmToUnits(band.sizeMm.height()));
        section.marginLeftTwips = screenToTwips(mmToUnits(band.marginsMm.left()));
        section.marginRightTwips = screenToTwips(mmToUnits(band.marginsMm.right()));
        section.marginTopTwips = screenToTwips(mmToUnits(band.marginsMm.top()));
        section.marginBottomTwips = screenToTwips(mmToUnits(band.marginsMm.bottom()));
        if (band.footer) {
            // The footer's items are read column by column into paragraphs, each indented by its
            // item's left edge, with heading levels all zero rather than the band's.
            for (const std::vector<const PreparedItem *> &column : stackedItems(*band.footer))
                for (const PreparedItem *item : column)
                    for (Block &block : m_text.textBlocks(*item, screenToTwips(item->rect.left()), 0, {0, 0, 0}, true))
                        if (auto *paragraph = std::get_if<Paragraph>(&block))
                            section.footer.push_back(std::move(*paragraph));
            // The footer height is the lowest bottom among the footer's items.
            qreal height = 0;
            for (const PreparedItem &item : *band.footer)
                height = qMax(height, item.rect.bottom());
            section.footerHeightTwips = screenToTwips(height);
        }
        return section;
    }

    // The items in reading order, one column after the other.
    static std::vector<std::vector<const PreparedItem *>> stackedItems(const std::vector<PreparedItem> &items)
    {
        std::vector<std::vector<const PreparedItem *>> out;
        for (const Column &column : columnsOf(items))
            out.push_back(column.items);
        return out;
    }

    void startBand(const PreparedBand &band)
    {
        // Apart from the very first band, a band that does not start a page continues the current
        // section.
        if (!band.startsPage && !m_document.sections.empty())
            return;
        Section section = sectionOf(band);
        // A new section opens when page size or margins differ, when the footer text differs apart
        // from page numbers, or when the current section has several columns. Otherwise the same
        // section goes on and only a page break waits for the next block.
        if (m_document.sections.empty() || !section.samePageAs(m_document.sections.back()) ||
            footerKey(section.footer) != footerKey(m_document.sections.back().footer) ||
            m_document.sections.back().columns != 1) {
            m_document.sections.push_back(std::move(section));
            m_pendingBreak = Break::None; // a section starts on a new page of its own
        } else {
            m_pendingBreak = Break::Page;
        }
        // Space carried from the previous page is dropped, since the new page replaces it.
        m_space = 0;
    }

    Section &section() { return m_document.sections.back(); }

    // Adds a block to the current section with what waits for it: a page
    // break, bookmarks, the space left by what stood above.
    void add(Block block)
    {
        std::visit(
            [this](auto &content) {
                // std::exchange hands the waiting break to this block and clears it, so a break
                // applies to one block only.
                content.breakBefore = std::exchange(m_pendingBreak, Break::None);
                content.bookmarks.insert(content.bookmarks.end(), m_pendingBookmarks.begin(), m_pendingBookmarks.end());
                m_pendingBookmarks.clear();
            },
            block);
        section().blocks.push_back(std::move(block));
    }

    // Adds more to the carried m_space, converts the sum to twips, clamps it to between 0 and a
    // quarter of the page height, and clears the carry. Example: a page 16838 twips high gives a
    // limit of 4209, so a carried gap of 8000 twips becomes 4209.
    int takeSpace(qreal more)
    {
        // Larger gaps than half a page would only push text onto pages of
        // its own once the word processor breaks the pages differently.
        const int limit = section().pageHeightTwips / 4;
        const int space = qBound(0, screenToTwips(m_space + more), limit);
        m_space = 0;
        return space;
    }

    void addHeadings(const PreparedBand &band)
    {
        // Each heading before the band becomes a paragraph of its own, kept with the next block.
        // Level 1 gets 240 twips above and 16 pt, level 2 gets 14 pt, deeper levels get 12 pt, the
        // others get 120 twips above, and all get 120 twips below.
        for (const PreparedHeading &heading : band.headingsBefore) {
            Paragraph paragraph;
            paragraph.style = headingStyle(heading.level);
            paragraph.keepWithNext = true;
            paragraph.beforeTwips = heading.level == 1 ? 240 : 120;
            paragraph.afterTwips = 120;
            Run run;
            run.text = heading.text;
            run.bold = true;
            run.pointSize = heading.level == 1 ? 16 : (heading.level == 2 ? 14 : 12);
            run.color = QColor(0x1F, 0x4E, 0x79);
            // The paragraph mark takes the run's size, so the mark matches the heading's line.
            paragraph.markPointSize = run.pointSize;
            paragraph.runs.push_back(std::move(run));
            add(std::move(paragraph));
        }
    }

    void band(const PreparedBand &band)
    {
        addHeadings(band);
        // A band with index lines is written from those lines alone; its items are not laid out.
        if (!band.indexLines.empty()) {
            indexBand(band);
            return;
        }
        // Items that show nothing are dropped before the columns are formed, so they neither split
        // columns nor move the bottom.
        std::vector<PreparedItem> items;
        for (const PreparedItem &item : band.items)
            if (!showsNothing(item))
                items.push_back(item);
        qreal bottom = 0;
        const std::vector<Column> columns = columnsOf(items);
        // The list test reads the first item of band.items, not of the filtered items.
        const bool list = columns.size() > 1 && band.items.front().bandRole == BandRole::List;
        // Layouts are tried in order: list pairing, which falls through on any mismatch; flowing
        // text columns for a splittable band of text only; a heading beside short texts, stacked
        // in reading order; a one-row table for other bands of several columns; and a plain stack
        // otherwise.
        if (list && listBand(columns)) {
            // paired line by line
        } else if (columns.size() > 1 && band.allowSplit && allText(items)) {
            columnSection(columns);
        } else if (columns.size() > 1 && headingBesideShortText(columns)) {
            for (const PreparedItem *item : readingOrder(columns))
                stack(*item, bottom, 0);
        } else if (columns.size() > 1) {
            sideBySide(columns, band);
        } else {
            // This branch has at most one column, so the indents are measured from that column's
            // left edge.
            for (const Column &column : columns)
                for (const PreparedItem *item : column.items)
                    stack(*item, bottom, columns.size() > 1 ? 0 : column.left);
        }
        // bottom is taken over every shown item, because the table and column layouts do not move
        // it. The band's height below it is carried as space. Example: a band 120 high whose
        // lowest item ends at 90 carries 30 screen units.
        for (const PreparedItem &item : items)
            bottom = qMax(bottom, item.rect.bottom());
        m_space += qMax<qreal>(0, band.height - bottom);
    }

    static bool allText(const std::vector<PreparedItem> &items)
    {
        return std::all_of(items.begin(), items.end(),
                           [](const PreparedItem &item) { return item.kind == PreparedItem::Kind::Text; });
    }

    // A heading with short notes beside it (a measure's ID): the heading
    // stays a paragraph of its own, as the outline needs it, and the notes
    // follow in the order they are read.
    static bool headingBesideShortText(const std::vector<Column> &columns)
    {
        bool heading = false;
        for (const Column &column : columns) {
            // Each column is judged by its topmost item.
            const ObjectRole role = column.items.front()->role;
            if (role == ObjectRole::Heading1 || role == ObjectRole::Heading2 || role == ObjectRole::Heading3) {
                heading = true;
                continue;
            }
            // Every column that does not start with a heading must hold exactly one text item, and
            // at least one column must start with a heading.
            if (column.items.size() != 1 || column.items.front()->kind != PreparedItem::Kind::Text)
                return false;
        }
        return heading;
    }

    static std::vector<const PreparedItem *> readingOrder(const std::vector<Column> &columns)
    {
        std::vector<const PreparedItem *> items;
        for (const Column &column : columns)
            items.insert(items.end(), column.items.begin(), column.items.end());
        // Items whose tops differ by at most kTolerance count as one line and go left to right;
        // otherwise the higher item comes first. Example: tops 10.0 and 10.8 with lefts 200 and 50
        // put the item at 50 first.
        std::stable_sort(items.begin(), items.end(), [](const PreparedItem *a, const PreparedItem *b) {
            return a->rect.top() < b->rect.top() - kTolerance ||
                   (std::abs(a->rect.top() - b->rect.top()) <= kTolerance && a->rect.left() < b->rect.left());
        });
        return items;
    }

    // One item below the one before: its distance from it becomes space before.
    void stack(const PreparedItem &item, qreal &bottom, qreal left)
    {
        // The gap from the previous bottom to this item's top joins the carried space.
        const int before = takeSpace(qMax<qreal>(0, item.rect.top() - bottom));
        bottom = qMax(bottom, item.rect.bottom());
        // An offset under 2 screen units counts as no indent.
        const int indent = item.rect.left() - left < 2 ? 0 : screenToTwips(item.rect.left() - left);
        for (Block &block : itemBlocks(item, indent, before, false))
            add(std::move(block));
    }

    std::vector<Block> itemBlocks(const PreparedItem &item, int leftTwips, int beforeTwips, bool inCell)
    {
        std::vector<Block> blocks;
        // A picture yields at most one paragraph, and none when the converter returns nothing;
        // text may yield several blocks.
        if (item.kind == PreparedItem::Kind::Picture) {
            if (std::optional<Paragraph> picture = m_text.pictureParagraph(item, leftTwips, beforeTwips))
                blocks.emplace_back(std::move(*picture));
            return blocks;
        }
        return m_text.textBlocks(item, leftTwips, beforeTwips, m_headingLevels, inCell);
    }

    // The paragraphs of the items of one column, each keeping its distance
    // from the item above it.
    std::vector<Paragraph> columnParagraphs(const Column &column, qreal top)
    {
        std::vector<Paragraph> paragraphs;
        qreal bottom = top;
        for (const PreparedItem *item : column.items) {
            // The gaps here are exact, not clamped by takeSpace, and the first item's gap is
            // measured from top.
            const int before = screenToTwips(qMax<qreal>(0, item->rect.top() - bottom));
            bottom = qMax(bottom, item->rect.bottom());
            // Indents are relative to the column's left edge and never negative.
            const int indent = qMax(0, screenToTwips(item->rect.left() - column.left));
            for (Block &block : itemBlocks(*item, indent, before, true)) {
                // Only paragraphs are kept; any other block the converter returns for cell text is
                // dropped.
                if (auto *paragraph = std::get_if<Paragraph>(&block))
                    paragraphs.push_back(std::move(*paragraph));
            }
        }
        return paragraphs;
    }

    void sideBySide(const std::vector<Column> &columns, const PreparedBand &band)
    {
        Table table;
        table.leftTwips = screenToTwips(columns.front().left);
        Row row;
        // top is the highest first item of any column, at most the band height. The carried space
        // plus that top goes to the first paragraph of each cell.
        qreal top = band.height;
        for (const Column &column : columns)
            top = qMin(top, column.items.front()->rect.top());
        const int before = takeSpace(top);
        for (size_t c = 0; c < columns.size(); ++c) {
            // Each cell reaches the next column's left, so the gap between columns becomes right
            // padding inside the cell; the last cell ends at its own column's right. Example:
            // columns 0..90 and 100..200 give a first cell 100 units wide with 10 units of
            // padding.
            const qreal right = c + 1 < columns.size() ? columns[c + 1].left : columns[c].right;
            // No column is narrower than 60 twips.
            table.columnTwips.push_back(qMax(60, screenToTwips(right - columns[c].left)));
            Cell cell;
            cell.paddingRightTwips = qMax(0, screenToTwips(right - columns[c].right));
            cell.paragraphs = columnParagraphs(columns[c], top);
            if (!cell.paragraphs.empty())
                cell.paragraphs.front().beforeTwips += before;
            row.cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
        add(std::move(table));
    }

    // Columns of text in a band that may split: a section of as many
    // columns, whose text flows from one column into the next.
    void columnSection(const std::vector<Column> &columns)
    {
        // The new section copies the current page settings, footer included, and becomes
        // continuous, with one column per item column, spaced by the gap between the first two.
        Section flowing = section();
        flowing.blocks.clear();
        flowing.continuous = true;
        flowing.columns = int(columns.size());
        flowing.columnSpaceTwips = qMax(0, screenToTwips(columns[1].left - columns[0].right));
        m_document.sections.push_back(std::move(flowing));
        qreal top = 0;
        // Columns are added one after another, so the word processor flows the text from one
        // column into the next. The carried space is not taken here and stays for the block after
        // the section.
        for (const Column &column : columns) {
            const Column shifted = column;
            for (Paragraph &paragraph : columnParagraphs(shifted, top))
                add(std::move(paragraph));
            top = 0;
        }
        // After the text, a continuous single-column section with the same page settings resumes,
        // so a later page-starting band can continue it.
        Section after = section();
        after.blocks.clear();
        after.continuous = true;
        after.columns = 1;
        after.columnSpaceTwips = 0;
        m_document.sections.push_back(std::move(after));
    }

    // A list band: the labels' column and the items' column, paired line by
    // line into paragraphs whose label hangs before the item's text.
    bool listBand(const std::vector<Column> &columns)
    {
        if (columns.size() != 2 || columns[0].items.size() != 1 || columns[1].items.size() != 1)
            return false;
        const PreparedItem &labels = *columns[0].items.front();
        const PreparedItem &items = *columns[1].items.front();
        // Labels and items must have equally many text blocks, checked on the documents and again
        // on the converted blocks. On a mismatch this returns false, and band() lays the band out
        // another way.
        if (labels.kind != PreparedItem::Kind::Text || items.kind != PreparedItem::Kind::Text ||
            labels.text.document->blockCount() != items.text.document->blockCount())
            return false;
        const std::vector<Block> labelBlocks = m_text.textBlocks(labels, 0, 0, {0, 0, 0}, true);
        std::vector<Block> itemBlocks = m_text.textBlocks(items, 0, 0, {0, 0, 0}, true);
        if (labelBlocks.size() != itemBlocks.size())
            return false;
        const int textLeft = screenToTwips(items.rect.left());
        const int labelLeft = screenToTwips(labels.rect.left());
        int before = takeSpace(qMin(labels.rect.top(), items.rect.top()));
        for (size_t i = 0; i < itemBlocks.size(); ++i) {
            auto *label = std::get_if<Paragraph>(&labelBlocks[i]);
            auto *item = std::get_if<Paragraph>(&itemBlocks[i]);
            if (!label || !item)
                return false;
            Paragraph paragraph = *item;
            paragraph.leftTwips = textLeft;
            // A negative first-line indent hangs the label out at its own left edge, and the tab
            // at textLeft brings the item text back to its column. Example: labels at 300 twips
            // and text at 750 give a first-line indent of -450.
            paragraph.firstLineTwips = labelLeft - textLeft;
            // Only the first paragraph gets the carried space.
            paragraph.beforeTwips += std::exchange(before, 0);
            paragraph.tabs.push_back({textLeft, false, false});
            std::vector<Run> runs = label->runs;
            if (!runs.empty()) {
                // The tab run copies the label's last run so it keeps that font; its field is
                // cleared so it is plain text.
                Run tab = runs.back();
                tab.text = QStringLiteral("\t");
                tab.field = Field::None;
                runs.push_back(tab);
            }
            runs.insert(runs.end(), paragraph.runs.begin(), paragraph.runs.end());
            paragraph.runs = std::move(runs);
            add(std::move(paragraph));
        }
        return true;
    }

    // Consecutive table-row bands [from, to): one table over the union of
    // their columns' edges.
    void rowTable(const std::vector<PreparedBand> &bands, size_t from, size_t to)
    {
        std::vector<std::vector<Column>> rows;
        // The items the columns point at, kept while the table is made.
        std::vector<std::vector<PreparedItem>> shown(to - from);
        std::vector<qreal> edges;
        qreal right = 0;
        for (size_t i = from; i < to; ++i) {
            // The headings of every band in the run are added before the table itself.
            addHeadings(bands[i]);
            std::vector<PreparedItem> &items = shown[i - from];
            for (const PreparedItem &item : bands[i].items)
                if (!showsNothing(item))
                    items.push_back(item);
            rows.push_back(columnsOf(items));
            for (const Column &column : rows.back()) {
                edges.push_back(column.left);
                right = qMax(right, column.right);
            }
        }
        // All column left edges merge into one grid: sorted, then any edge within kTolerance of
        // the last kept one is dropped. Example: lefts 0, 0.5, 100, 100.8 and 250 give the grid 0,
        // 100, 250.
        std::sort(edges.begin(), edges.end());
        std::vector<qreal> grid;
        for (qreal edge : edges)
            if (grid.empty() || edge - grid.back() > kTolerance)
                grid.push_back(edge);
        // When no band in the run shows anything, nothing is written and the bands' heights become
        // carried space.
        if (grid.empty()) {
            for (size_t i = from; i < to; ++i)
                m_space += bands[i].height;
            return;
        }
        // The last grid line at or left of edge plus kTolerance; any edge left of the first line
        // maps to 0.
        const auto gridIndex = [&grid](qreal edge) {
            size_t index = 0;
            while (index + 1 < grid.size() && grid[index + 1] <= edge + kTolerance)
                ++index;
            return index;
        };
        Table table;
        table.leftTwips = screenToTwips(grid.front());
        // Each grid column reaches the next line, and the last reaches the rightmost column edge
        // of any band; none is narrower than 60 twips.
        for (size_t g = 0; g < grid.size(); ++g)
            table.columnTwips.push_back(qMax(60, screenToTwips((g + 1 < grid.size() ? grid[g + 1] : right) - grid[g])));
        // The carried space goes only to the first paragraph of the first row's first cell.
        const int before = takeSpace(0);
        for (size_t r = 0; r < rows.size(); ++r) {
            Row row;
            // The row is a header row when its band's first item has the TableHeader role.
            row.header = bands[from + r].items.front().bandRole == BandRole::TableHeader;
            size_t next = 0;
            // Each row measures its paragraphs from its own highest first item.
            qreal top = bands[from + r].height;
            for (const Column &column : rows[r])
                top = qMin(top, column.items.front()->rect.top());
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Column &column = rows[r][c];
                const size_t start = gridIndex(column.left);
                // Grid columns skipped before this column become one empty cell that spans them.
                if (start > next) {
                    Cell gap;
                    gap.span = int(start - next);
                    row.cells.push_back(std::move(gap));
                }
                // A column spans up to the grid line of the next column in its row, and the last
                // column to the grid's end, always at least one. Example: grid 0, 100, 250 and a
                // row with columns at 0 and 250 give cells spanning 2 and 1.
                const size_t end = c + 1 < rows[r].size() ? gridIndex(rows[r][c + 1].left) : grid.size();
                Cell cell;
                cell.span = int(qMax<size_t>(1, end - start));
                const qreal cellRight = end < grid.size() ? grid[end] : right;
                cell.paddingRightTwips = qMax(0, screenToTwips(cellRight - column.right));
                cell.paragraphs = columnParagraphs(column, top);
                row.cells.push_back(std::move(cell));
                next = start + size_t(cell.span);
            }
            // Grid columns left over at the right end become one empty spanning cell, so every row
            // covers the whole grid.
            if (next < grid.size()) {
                Cell rest;
                rest.span = int(grid.size() - next);
                row.cells.push_back(std::move(rest));
            }
            if (r == 0 && !row.cells.empty() && !row.cells.front().paragraphs.empty())
                row.cells.front().paragraphs.front().beforeTwips += before;
            table.rows.push_back(std::move(row));
        }
        add(std::move(table));
    }

    void indexBand(const PreparedBand &band)
    {
        const PreparedItem *entries = nullptr;
        qreal right = 0;
        // The first text item with a document gives the font and size of every index line; the
        // rightmost edge of any item sets the tab for the page numbers.
        for (const PreparedItem &item : band.items) {
            right = qMax(right, item.rect.right());
            if (!entries && item.kind == PreparedItem::Kind::Text && item.text.document)
                entries = &item;
        }
        Run look;
        if (entries)
            look = runOf(*entries->text.document, QTextCharFormat());
        // At 23 twips per point, a 10 pt font gives 230 twips.
        const int lineTwips = int(look.pointSize * 23); // one line of the font: the PDF's blank lines
        const int tab = screenToTwips(right);
        const int textLeft = 567;
        bool first = true;
        for (const PreparedIndexLine &line : band.indexLines) {
            Paragraph paragraph;
            paragraph.markFont = look.font;
            paragraph.markPointSize = look.pointSize;
            Run text = look;
            text.text = line.text;
            // A line without an anchor is plain text kept with the next line. As the band's first
            // line it takes the carried space, and otherwise one line's height above.
            if (line.anchor.isEmpty()) {
                paragraph.beforeTwips = first ? takeSpace(0) : lineTwips;
                paragraph.afterTwips = lineTwips;
                paragraph.keepWithNext = true;
                paragraph.runs.push_back(std::move(text));
            } else {
                // The caption wraps under itself, clear of the number; the
                // number follows the caption's last line.
                paragraph.leftTwips = textLeft;
                paragraph.firstLineTwips = -textLeft + 170;
                paragraph.rightTwips = 0;
                paragraph.afterTwips = lineTwips;
                paragraph.tabs.push_back({tab, true, true});
                paragraph.runs.push_back(text);
                Run separator = look;
                separator.text = QStringLiteral("\t");
                paragraph.runs.push_back(std::move(separator));
                Run number = look;
                // The number is a page-reference field to the anchor, showing the prepared page
                // until the fields are updated.
                number.field = Field::PageRef;
                number.fieldArgument = line.anchor;
                number.text = QString::number(line.page);
                paragraph.runs.push_back(std::move(number));
            }
            first = false;
            add(std::move(paragraph));
        }
    }

    // Referenced, not copied: the prepared document must outlive the builder.
    const PreparedDocument &m_prepared;
    Document m_document;
    // Built on m_document, which is declared before it and so exists first.
    TextConverter m_text;
    // The anchor names of each band, by band index, filled by assignBookmarks.
    std::vector<std::vector<QString>> m_bookmarks; // per band
    std::vector<QString> m_pendingBookmarks;
    Break m_pendingBreak = Break::None;
    qreal m_space = 0; // screen units left empty above what comes next
    // The heading levels of the band being converted; build() sets them from each band.
    std::array<int, 3> m_headingLevels{1, 2, 3};
};

} // namespace

Document buildFlowDocument(const PreparedDocument &prepared)
{
    // A fresh Builder for each call, since build() moves the document out.
    return Builder(prepared).build();
}

} // namespace engine::flow
