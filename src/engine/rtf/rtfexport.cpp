#include "engine/rtf/rtfexport.h"

#include "engine/filewriting.h"
#include "engine/flow/flowbuilder.h"
#include "engine/layout/rotatedcells.h"
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfflowwriter.h"
#include "engine/rtf/rtfitemrows.h"
#include "engine/rtf/rtfwriter.h"
#include "engine/units.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

namespace engine {

namespace {

using namespace rtf;

// Vertical distances between items become space before paragraphs, up to
// this much: the document flows in Word, so larger gaps would only push
// text onto pages of its own.
constexpr int kMaxGapTwips = 567;

// Tables cannot carry a page break; a tiny empty paragraph before them does.
constexpr char kBreakCarrier[] = "\\pard\\plain\\pagebb\\fs2\\par\r\n";
// Nor can they carry the start of a section: LibreOffice joins a section
// whose first line is a table row to the page before, footer and all.
constexpr char kSectionCarrier[] = "\\pard\\plain\\fs2\\par\r\n";

struct Paragraph {
    QByteArray properties; // after \pard\plain
    QByteArray content;
    QByteArray raw; // complete table rows, written as they are
};

class PageExporter {
public:
    PageExporter(Writer &writer, const PreparedPage &page, int pageIndex, int pageCount,
                 std::vector<const PreparedAnchor *> anchors = {})
        : m_writer(writer), m_page(page), m_pageIndex(pageIndex), m_pageCount(pageCount),
          m_anchors(std::move(anchors))
    {
    }

    // The items as RTF rows and paragraphs. pageBreakFirst puts a page
    // break before the first of them.
    QByteArray items(const std::vector<PreparedItem> &items, bool pageBreakFirst);

private:
    std::vector<Paragraph> itemParagraphs(const PreparedItem &item, int leftTwips, int beforeTwips,
                                          bool inTable);
    std::vector<Paragraph> textParagraphs(const PreparedText &text, int leftTwips, int beforeTwips,
                                          int widthTwips, bool inTable);
    Paragraph blockParagraph(const QTextDocument &document, const QTextBlock &block, int from, int to,
                             int leftTwips, int beforeTwips);
    QByteArray tableRows(const QTextDocument &document, const QTextTable &table, int from, int to,
                         int leftTwips, int widthTwips);
    std::vector<Paragraph> counterParagraphs(const PreparedText &text, int leftTwips, int beforeTwips);
    Paragraph pictureParagraph(const PreparedItem &item, int leftTwips, int beforeTwips);
    QByteArray fragment(const QTextDocument &document, const QTextFragment &fragment, int from, int to);
    // The list properties (\ls, \ilvl) of a list paragraph and its label group.
    std::pair<QByteArray, QByteArray> listMarkup(const QTextBlock &block, const QFont &font);

    // Bookmarks of the anchors that stand above bottom and are not yet written.
    QByteArray bookmarksAbove(qreal bottom);

    Writer &m_writer;
    const PreparedPage &m_page;
    int m_pageIndex;
    int m_pageCount;
    std::vector<const PreparedAnchor *> m_anchors; // of this page, top to bottom
    size_t m_anchorsWritten = 0;
};

qreal marginLeftScreen(const PreparedPage &page)
{
    return mmToUnits(page.marginsMm.left());
}

// An item's distance from the left margin as paragraph indent; what is
// left of the margin or within a rounding error of it counts as none.
int indentOf(qreal screenUnits)
{
    return screenUnits < 2 ? 0 : screenToTwips(screenUnits);
}

QFont resolvedFont(const QTextCharFormat &format, const QTextDocument &document)
{
    return format.font().resolve(document.defaultFont());
}

// The block's format with its indents as they are laid out: Qt indents a
// block by its indent level and a list by its own level, each a multiple of
// the document's indent width (16 screen units for bulleted lists of the
// templates, 40 for read RTF), where the PDF shows them. A list label hangs
// one indent width to the left of the text.
QTextBlockFormat indentsAsMargins(const QTextBlock &block, qreal indentWidth)
{
    QTextBlockFormat format = block.blockFormat();
    int levels = format.indent();
    format.setIndent(0);
    if (const QTextList *list = block.textList()) {
        const int listLevel = qBound(1, list->format().indent(), 9);
        levels += listLevel;
        format.setTextIndent(-indentWidth);
    }
    format.setLeftMargin(format.leftMargin() + levels * indentWidth);
    return format;
}

QByteArray joinParagraphs(const std::vector<Paragraph> &paragraphs, bool inTable, bool pageBreakBefore)
{
    QByteArray out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (!paragraphs[i].raw.isEmpty()) {
            if (i == 0 && pageBreakBefore)
                out += kBreakCarrier;
            out += paragraphs[i].raw;
            continue;
        }
        out += "\\pard\\plain";
        if (inTable)
            out += "\\intbl";
        if (i == 0 && pageBreakBefore)
            out += "\\pagebb";
        out += paragraphs[i].properties + ' ' + paragraphs[i].content;
        out += (inTable && i + 1 == paragraphs.size()) ? "\\cell\r\n" : "\\par\r\n";
    }
    return out;
}

QByteArray bookmark(const QString &name)
{
    const QByteArray escaped = escapeText(name);
    return "{\\*\\bkmkstart " + escaped + "}{\\*\\bkmkend " + escaped + "}";
}

// Bookmarks go into the first paragraph of a row; a table cannot take them
// before its first row, so a tiny paragraph of their own carries them there.
void prependBookmarks(std::vector<Paragraph> &paragraphs, const QByteArray &bookmarks)
{
    if (bookmarks.isEmpty())
        return;
    if (paragraphs.empty() || !paragraphs.front().raw.isEmpty())
        paragraphs.insert(paragraphs.begin(), Paragraph{"\\fs2", {}, {}});
    paragraphs.front().content.prepend(bookmarks);
}

QByteArray PageExporter::bookmarksAbove(qreal bottom)
{
    QByteArray out;
    for (; m_anchorsWritten < m_anchors.size() && m_anchors[m_anchorsWritten]->y < bottom; ++m_anchorsWritten)
        out += bookmark(m_anchors[m_anchorsWritten]->name);
    return out;
}

QByteArray PageExporter::items(const std::vector<PreparedItem> &items, bool pageBreakFirst)
{
    QByteArray out;
    const qreal marginLeft = marginLeftScreen(m_page);
    qreal previousBottom = -1;
    bool first = true;
    for (const ItemRow &row : groupItemRows(items)) {
        const int gap =
            previousBottom < 0 ? 0 : qBound(0, screenToTwips(row.top - previousBottom), kMaxGapTwips);
        previousBottom = row.bottom;
        const bool pageBreak = first && pageBreakFirst;
        if (row.columns.size() == 1) {
            const ItemColumn &column = row.columns.front();
            const PreparedItem &item = *column.items.front();
            const int left = indentOf(item.rect.left() - marginLeft);
            std::vector<Paragraph> paragraphs = itemParagraphs(item, left, gap, false);
            if (paragraphs.empty() && pageBreak)
                paragraphs.push_back(Paragraph{});
            prependBookmarks(paragraphs, bookmarksAbove(row.bottom));
            out += joinParagraphs(paragraphs, false, pageBreak);
        } else {
            // A page break cannot stand in a table row; an empty paragraph carries it.
            if (pageBreak)
                out += kBreakCarrier;
            const int rowLeft = indentOf(row.columns.front().left - marginLeft);
            QByteArray definition = "\\trowd\\trgaph0\\trleft" + QByteArray::number(rowLeft);
            int previousEdge = rowLeft;
            for (size_t c = 0; c < row.columns.size(); ++c) {
                const qreal right =
                    c + 1 < row.columns.size() ? row.columns[c + 1].left : row.columns[c].right;
                const int edge = qMax(previousEdge + 15, screenToTwips(right - marginLeft));
                // A cell reaches to where the next column begins; the space
                // between the two is its right margin, so that its text wraps
                // where our pages wrap it and keeps its distance from the
                // neighbour's. Only the right margin: Word reads \clpadl
                // as the top one.
                const int space = qBound(0, screenToTwips(right - row.columns[c].right), edge - previousEdge - 15);
                if (space > 0)
                    definition += "\\clpadfr3\\clpadr" + QByteArray::number(space);
                definition += "\\cellx" + QByteArray::number(edge);
                previousEdge = edge;
            }
            out += definition + "\r\n";
            QByteArray bookmarks = bookmarksAbove(row.bottom);
            for (const ItemColumn &column : row.columns) {
                std::vector<Paragraph> cell;
                for (const PreparedItem *item : column.items) {
                    // A cell keeps its item's distance from the row's top, so
                    // that texts meant to stand level (an index's entries and
                    // their numbers) stay level in Word.
                    const int before = cell.empty() ? gap + screenToTwips(item->rect.top() - row.top) : 0;
                    std::vector<Paragraph> paragraphs = itemParagraphs(*item, 0, before, true);
                    cell.insert(cell.end(), paragraphs.begin(), paragraphs.end());
                }
                if (cell.empty())
                    cell.push_back(Paragraph{});
                prependBookmarks(cell, bookmarks);
                bookmarks.clear();
                out += joinParagraphs(cell, true, false);
            }
            out += "\\row\r\n";
        }
        first = false;
    }
    if (first && pageBreakFirst)
        out += kBreakCarrier;
    const QByteArray rest = bookmarksAbove(std::numeric_limits<qreal>::max());
    if (!rest.isEmpty())
        out += "\\pard\\plain\\fs2 " + rest + "\\par\r\n";
    return out;
}

std::vector<Paragraph> PageExporter::itemParagraphs(const PreparedItem &item, int leftTwips, int beforeTwips,
                                                    bool inTable)
{
    if (item.kind == PreparedItem::Kind::Picture) {
        if (item.picture.image.isNull() && !item.picture.encoded)
            return {}; // an empty frame: nothing to write
        return {pictureParagraph(item, leftTwips, beforeTwips)};
    }
    if (!item.text.document)
        return {};
    if (!item.text.counterTemplate.isEmpty())
        return counterParagraphs(item.text, leftTwips, beforeTwips);
    return textParagraphs(item.text, leftTwips, beforeTwips, screenToTwips(item.rect.width()), inTable);
}

std::vector<Paragraph> PageExporter::textParagraphs(const PreparedText &text, int leftTwips, int beforeTwips,
                                                    int widthTwips, bool inTable)
{
    const QTextDocument &document = *text.document;
    const int end = text.toPosition < 0 ? document.characterCount() - 1 : text.toPosition;
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = document.findBlock(qMax(0, text.fromPosition)); block.isValid();
         block = block.next()) {
        const int blockStart = block.position();
        if (blockStart >= end && !(blockStart == end && paragraphs.empty()))
            break;
        const int before = paragraphs.empty() ? beforeTwips : 0;
        // Tables of a rich text become RTF tables; inside a table row of
        // their own (side-by-side items) their cells are read as paragraphs,
        // as nested tables would not survive editing well.
        if (QTextTable *table = inTable ? nullptr : QTextCursor(block).currentTable()) {
            Paragraph paragraph;
            paragraph.raw = tableRows(document, *table, text.fromPosition, end, leftTwips, widthTwips);
            if (!paragraph.raw.isEmpty())
                paragraphs.push_back(std::move(paragraph));
            block = document.findBlock(table->lastPosition());
            continue;
        }
        // A paragraph that the page break cut stands whole where it begins:
        // the word processor breaks it by its own lines, and a cut of ours
        // would end the paragraph there, a justified last line and all.
        if (blockStart < text.fromPosition)
            continue;
        paragraphs.push_back(
            blockParagraph(document, block, blockStart, blockStart + block.length() - 1, leftTwips, before));
        for (const auto &[blockNumber, anchor] : text.pageReferences) {
            if (blockNumber != block.blockNumber())
                continue;
            // Word and LibreOffice recount the page when fields are updated;
            // until then the field shows the number of our own page.
            QByteArray &content = paragraphs.back().content;
            content = "{\\field{\\*\\fldinst PAGEREF " + escapeText(anchor) + " \\\\h }{\\fldrslt " + content +
                      "}}";
        }
    }
    return paragraphs;
}

namespace {

// The lines of a cell as the table shows them: each cell's own, or the
// table's around every cell where the table draws one.
QByteArray cellBorders(const QTextTable &table, int row, int column)
{
    const QTextTableCellFormat cell = table.cellAt(row, column).format().toTableCellFormat();
    const qreal tableBorder = table.format().border();
    const std::pair<const char *, qreal> sides[] = {
        {"\\clbrdrt", cell.hasProperty(QTextFormat::TableCellTopBorder) ? cell.topBorder() : tableBorder},
        {"\\clbrdrl", cell.hasProperty(QTextFormat::TableCellLeftBorder) ? cell.leftBorder() : tableBorder},
        {"\\clbrdrb", cell.hasProperty(QTextFormat::TableCellBottomBorder) ? cell.bottomBorder() : tableBorder},
        {"\\clbrdrr", cell.hasProperty(QTextFormat::TableCellRightBorder) ? cell.rightBorder() : tableBorder}};
    QByteArray out;
    for (const auto &[word, width] : sides)
        if (width > 0)
            out += QByteArray(word) + "\\brdrs\\brdrw" + QByteArray::number(qMax(1, screenToTwips(width)));
    return out;
}

} // namespace

QByteArray PageExporter::tableRows(const QTextDocument &document, const QTextTable &table, int from, int to,
                                   int leftTwips, int widthTwips)
{
    const int columns = table.columns();
    const QList<QTextLength> constraints = table.format().columnWidthConstraints();
    std::vector<int> edges;
    int edge = leftTwips;
    for (int column = 0; column < columns; ++column) {
        int width = widthTwips / columns;
        if (constraints.size() == columns) {
            const QTextLength length = constraints[column];
            if (length.type() == QTextLength::FixedLength)
                width = screenToTwips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = int(widthTwips * length.rawValue() / 100);
        }
        edge += qMax(width, 60);
        edges.push_back(edge);
    }
    QByteArray out;
    for (int row = 0; row < table.rows(); ++row) {
        const int rowStart = table.cellAt(row, 0).firstPosition();
        if (rowStart < from || rowStart > to)
            continue; // the row stands on another page
        QByteArray cellDefinitions;
        for (int column = 0; column < columns; ++column)
            cellDefinitions += cellBorders(table, row, column) + "\\cellx" + QByteArray::number(edges[column]);
        out += "\\trowd\\trgaph70\\trleft" + QByteArray::number(leftTwips) + cellDefinitions + "\r\n";
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            std::vector<Paragraph> paragraphs;
            // A cell that a span covers stays empty; nested tables are read as paragraphs.
            if (cell.row() == row && cell.column() == column)
                for (QTextBlock block = document.findBlock(cell.firstPosition());
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                    paragraphs.push_back(blockParagraph(document, block, block.position(),
                                                        block.position() + block.length() - 1, 0, 0));
            if (paragraphs.empty())
                paragraphs.push_back(Paragraph{});
            out += joinParagraphs(paragraphs, true, false);
        }
        out += "\\row\r\n";
    }
    return out;
}

Paragraph PageExporter::blockParagraph(const QTextDocument &document, const QTextBlock &block, int from,
                                       int to, int leftTwips, int beforeTwips)
{
    Paragraph paragraph;
    QTextBlockFormat format = indentsAsMargins(block, document.indentWidth());
    QByteArray listProperties;
    QByteArray label;
    if (block.textList()) {
        // The tab stop keeps the label apart from the text also where a
        // reader ignores the list's own indents.
        std::tie(listProperties, label) = listMarkup(block, resolvedFont(block.charFormat(), document));
        listProperties += "\\tx" + QByteArray::number(screenToTwips(format.leftMargin()) + leftTwips);
    }
    paragraph.properties = m_writer.paragraphProperties(format, leftTwips, beforeTwips) + listProperties;
    paragraph.content = label;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        paragraph.content += fragment(document, it.fragment(), from, to);
    if (paragraph.content.isEmpty()) {
        // An empty paragraph keeps the height of its font. Not in a group:
        // the paragraph mark takes the properties in effect at \par, and
        // word processors size an empty line by its mark (LibreOffice would
        // otherwise give it 12 pt and push a column of such lines down).
        paragraph.content =
            m_writer.charProperties(block.charFormat(), resolvedFont(block.charFormat(), document)) + ' ';
    }
    return paragraph;
}

std::pair<QByteArray, QByteArray> PageExporter::listMarkup(const QTextBlock &block, const QFont &font)
{
    const QTextList *list = block.textList();
    QString label = ListTable::bulletOf(list->format().style());
    if (label.isEmpty())
        label = list->itemText(block);
    // Word numbers the paragraph through \ls; \listtext is the label for
    // readers that know no lists.
    const int level = qBound(0, list->format().indent() - 1, 8);
    const QByteArray properties =
        "\\ls" + QByteArray::number(m_writer.lists().overrideFor(list, list->format().style())) + "\\ilvl" +
        QByteArray::number(level);
    const QByteArray labelGroup = "{\\listtext\\pard\\plain" +
                                  m_writer.charProperties(QTextCharFormat(), font) + ' ' + escapeText(label) +
                                  "\\tab}";
    return {properties, labelGroup};
}

QByteArray PageExporter::fragment(const QTextDocument &document, const QTextFragment &fragment, int from,
                                  int to)
{
    const int start = qMax(from, fragment.position());
    const int stop = qMin(to, fragment.position() + fragment.length());
    if (start >= stop)
        return {};
    const QTextCharFormat format = fragment.charFormat();
    // A vertical cell's text, which the layout draws turned.
    if (isTurnedText(format)) {
        QByteArrayList lines;
        for (const QString &line : turnedLines(format))
            lines << escapeText(line);
        return "{" + m_writer.charProperties(format, resolvedFont(format, document)) + ' ' + lines.join("\\line ") +
               '}';
    }
    if (format.isImageFormat()) {
        const QTextImageFormat imageFormat = format.toImageFormat();
        const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(imageFormat.name()));
        QImage image;
        if (resource.typeId() == QMetaType::QByteArray)
            image.loadFromData(resource.toByteArray());
        else
            image = resource.value<QImage>();
        if (image.isNull())
            return {};
        QSizeF size(imageFormat.width(), imageFormat.height());
        if (size.width() <= 0 || size.height() <= 0)
            size = image.size();
        QByteArray out;
        for (int i = start; i < stop; ++i)
            out += m_writer.picture(image, size * kTwipsPerScreenUnit);
        return out;
    }
    const QString text = fragment.text().mid(start - fragment.position(), stop - start);
    const QByteArray run =
        "{" + m_writer.charProperties(format, resolvedFont(format, document)) + ' ' + escapeText(text) + '}';
    // A link stays a link in the word processor.
    if (format.isAnchor() && !format.anchorHref().isEmpty()) {
        QString target = format.anchorHref();
        target.remove(u'"');
        return "{\\field{\\*\\fldinst HYPERLINK \"" + escapeText(target) + "\"}{\\fldrslt " + run + "}}";
    }
    return run;
}

std::vector<Paragraph> PageExporter::counterParagraphs(const PreparedText &text, int leftTwips,
                                                       int beforeTwips)
{
    const QTextDocument &document = *text.document;
    const QTextBlock block = document.begin();
    QTextCharFormat format = block.charFormat();
    if (block.begin() != block.end())
        format = block.begin().fragment().charFormat();
    const QByteArray properties = "{" + m_writer.charProperties(format, resolvedFont(format, document)) + ' ';
    std::vector<Paragraph> paragraphs;
    for (const QString &line : text.counterTemplate.split(u'\n')) {
        Paragraph paragraph;
        paragraph.properties = m_writer.paragraphProperties(block.blockFormat(), leftTwips,
                                                            paragraphs.empty() ? beforeTwips : 0);
        // Word counts the pages itself: [PAGE#] and [TOTALPAGES#] become
        // fields whose stored results are this page's numbers.
        QString rest = line;
        QByteArray content;
        while (!rest.isEmpty()) {
            const qsizetype page = rest.indexOf(QStringLiteral("[PAGE#]"));
            const qsizetype total = rest.indexOf(QStringLiteral("[TOTALPAGES#]"));
            qsizetype next = page < 0 ? total : (total < 0 ? page : qMin(page, total));
            if (next < 0) {
                content += escapeText(rest);
                break;
            }
            content += escapeText(rest.left(next));
            const bool isPage = next == page;
            content +=
                isPage
                    ? "{\\field{\\*\\fldinst PAGE }{\\fldrslt " + QByteArray::number(m_pageIndex + 1) + "}}"
                    : "{\\field{\\*\\fldinst NUMPAGES }{\\fldrslt " + QByteArray::number(m_pageCount) + "}}";
            rest = rest.mid(next + (isPage ? 7 : 13));
        }
        paragraph.content = properties + content + '}';
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

Paragraph PageExporter::pictureParagraph(const PreparedItem &item, int leftTwips, int beforeTwips)
{
    const PreparedPicture &picture = item.picture;
    QSizeF size = item.rect.size();
    // A JPEG photo goes in as its bytes, undecoded; other pictures are
    // decoded here, one at a time, and written as PNG.
    QImage image;
    if (!picture.pixelSize.isValid())
        image = pictureImage(picture);
    const QSize pixels = picture.pixelSize.isValid() ? picture.pixelSize : image.size();
    if (picture.keepAspect && !pixels.isEmpty())
        size = QSizeF(pixels).scaled(size, Qt::KeepAspectRatio);
    // A centred picture stands in the middle of its frame, not of the page.
    const qreal offset = picture.center ? (item.rect.width() - size.width()) / 2 : 0;
    Paragraph paragraph;
    paragraph.properties =
        m_writer.paragraphProperties(QTextBlockFormat(), leftTwips + screenToTwips(offset), beforeTwips);
    if (std::optional<QByteArray> photo = m_writer.photo(picture, size * kTwipsPerScreenUnit)) {
        paragraph.content = *photo;
        return paragraph;
    }
    if (image.isNull())
        image = pictureImage(picture);
    paragraph.content = m_writer.picture(image, size * kTwipsPerScreenUnit);
    return paragraph;
}

// Whether the page begins with text that flowed over from the page before:
// a later slice of a document that the previous page shows too.
bool continuesFlowingText(const PreparedPage &page, const PreparedPage &previous)
{
    if (page.items.empty())
        return false;
    const int firstRow = page.items.front().bandRow;
    for (const PreparedItem &item : page.items) {
        if (item.bandRow != firstRow)
            break;
        if (item.kind != PreparedItem::Kind::Text || !item.text.document || item.text.fromPosition <= 0)
            continue;
        for (const PreparedItem &before : previous.items)
            if (before.text.document == item.text.document)
                return true;
    }
    return false;
}

QByteArray sectionProperties(const PreparedPage &page)
{
    const int width = mmToTwips(page.sizeMm.width());
    const int height = mmToTwips(page.sizeMm.height());
    const int bottom = mmToTwips(page.marginsMm.bottom());
    QByteArray out = "\\sectd\\pgwsxn" + QByteArray::number(width) + "\\pghsxn" + QByteArray::number(height) +
                     "\\marglsxn" + QByteArray::number(mmToTwips(page.marginsMm.left())) + "\\margrsxn" +
                     QByteArray::number(mmToTwips(page.marginsMm.right())) + "\\margtsxn" +
                     QByteArray::number(mmToTwips(page.marginsMm.top())) + "\\margbsxn" +
                     QByteArray::number(bottom) + "\\footery" + QByteArray::number(bottom / 2);
    if (width > height)
        out += "\\lndscpsxn";
    return out;
}

// Runs through the pages and hands the RTF of each section start and page
// to output. Run once with pictures off, it only fills the writer's font and
// colour tables, which the header needs before any page can be written.
void writeBody(Writer &writer, const PreparedDocument &document,
               const std::function<void(const QByteArray &)> &output)
{
    const int pageCount = int(document.pages.size());
    QByteArray section;
    QByteArray footer;
    for (int index = 0; index < pageCount; ++index) {
        const PreparedPage &page = document.pages[size_t(index)];
        std::vector<const PreparedAnchor *> anchors;
        for (const PreparedAnchor &anchor : document.anchors)
            if (anchor.page == index)
                anchors.push_back(&anchor);
        std::stable_sort(anchors.begin(), anchors.end(),
                         [](const PreparedAnchor *a, const PreparedAnchor *b) { return a->y < b->y; });
        PageExporter exporter(writer, page, index, pageCount, std::move(anchors));
        const QByteArray pageSection = sectionProperties(page);
        // Footers are compared without their page numbers: the fields count
        // in Word, so pages whose footers differ only there share a section.
        const QByteArray pageFooter =
            page.footer.empty() ? QByteArray()
                                : PageExporter(writer, page, 0, pageCount).items(page.footer, false);
        const bool newSection = index == 0 || pageSection != section || pageFooter != footer;
        if (newSection) {
            // A section starts on a new page of its own, so no page break is needed.
            QByteArray start = index > 0 ? "\\sect" + pageSection + "\r\n" : pageSection + "\r\n";
            if (!pageFooter.isEmpty())
                start += "{\\footer " + PageExporter(writer, page, index, pageCount).items(page.footer, false) +
                         "}\r\n";
            output(start);
            section = pageSection;
            footer = pageFooter;
        }
        // Where text flows on from the page before, the word processor breaks
        // the page where its own lines fill it: a break of ours after a line
        // more or less than we had would leave a page with one line.
        const bool flows = index > 0 && continuesFlowingText(page, document.pages[size_t(index) - 1]);
        QByteArray body = exporter.items(page.items, index > 0 && !newSection && !flows);
        if (newSection && index > 0 && body.startsWith("\\trowd"))
            body.prepend(kSectionCarrier);
        output(body);
    }
}

// The results of device.write() need no look: a CheckedSaveFile remembers
// a failed or short write and its commit then fails, and a QBuffer does not fail.
void writeRtf(const PreparedDocument &document, QIODevice &device, const RtfExportOptions &options)
{
    // A document the layout made is written from its bands, as the DOCX is
    // (flow/flowbuilder.h): the word processor breaks the pages itself.
    // Pages made without the layout (no bands) are written page by page.
    if (!document.bands.empty()) {
        writeFlowRtf(flow::buildFlowDocument(document), {options.maxPictureDpi, options.jpegQuality},
                     [&device](const QByteArray &bytes) { device.write(bytes); });
        return;
    }
    Writer writer;
    writer.fontIndex(QStringLiteral("Arial")); // \deff0
    writer.setPictureOptions(false, options.maxPictureDpi, options.jpegQuality);
    writeBody(writer, document, [](const QByteArray &) {});

    const PreparedPage first = document.pages.empty() ? PreparedPage() : document.pages.front();
    device.write(writer.header(document.title, document.author));
    device.write("\\paperw" + QByteArray::number(mmToTwips(first.sizeMm.width())) + "\\paperh" +
                 QByteArray::number(mmToTwips(first.sizeMm.height())) + "\\margl" +
                 QByteArray::number(mmToTwips(first.marginsMm.left())) + "\\margr" +
                 QByteArray::number(mmToTwips(first.marginsMm.right())) + "\\margt" +
                 QByteArray::number(mmToTwips(first.marginsMm.top())) + "\\margb" +
                 QByteArray::number(mmToTwips(first.marginsMm.bottom())) + "\r\n");
    // Pages go to the device as they are made, so memory holds one page, not the file.
    writer.setPictureOptions(true, options.maxPictureDpi, options.jpegQuality);
    writeBody(writer, document, [&device](const QByteArray &bytes) { device.write(bytes); });
    device.write("}\r\n");
}

} // namespace

QByteArray rtfFromPreparedDocument(const PreparedDocument &document, const RtfExportOptions &options)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    writeRtf(document, buffer, options);
    return rtf;
}

ExportResult exportRtf(const PreparedDocument &document, const QString &path, const RtfExportOptions &options)
{
    CheckedSaveFile file(path, QStringLiteral("Die RTF-Datei"));
    if (ExportResult opened = file.open(); !opened.ok)
        return opened;
    writeRtf(document, file, options);
    return file.commit();
}

DocumentExporter rtfExporter(const RtfExportOptions &options)
{
    return [options](const PreparedDocument &document, const QString &path) {
        return exportRtf(document, path, options);
    };
}

} // namespace engine
