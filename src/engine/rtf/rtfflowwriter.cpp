/*
 * Writes a flow document as RTF through a Writer, in two passes over the same sections. The first
 * pass runs a FlowRtf with pictures switched off and discards its text; it only fills the Writer's
 * font, colour and list tables, which the header must hold before any body text. The second pass
 * uses a new FlowRtf, so list counters and the footer flag start again. It sends the header with
 * the stylesheet, the page defaults and then each section's text to the output callback. Within a
 * section, FlowRtf builds the section properties, the footer, paragraphs, runs and tables.
 */
#include "engine/rtf/rtfflowwriter.h"

#include "engine/rtf/rtfwriter.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <map>

namespace engine::rtf {

namespace {

// Decimal text of an integer, as used after every RTF control word.
QByteArray number(long long value)
{
    return QByteArray::number(value);
}

// German, for Word's hyphenation and spelling.
constexpr char kGerman[] = "\\lang1031";

// Left alignment and any value not handled above are written as \ql.
QByteArray alignment(flow::Alignment value)
{
    switch (value) {
    case flow::Alignment::Center:
        return "\\qc";
    case flow::Alignment::Right:
        return "\\qr";
    case flow::Alignment::Justify:
        return "\\qj";
    case flow::Alignment::Left:
        break;
    }
    return "\\ql";
}

// The style number is the outline level: 0 is Normal, and 1 to 3 are the heading styles that
// stylesheet defines.
int styleNumber(flow::Style style)
{
    return flow::outlineLevel(style);
}

// Sizes are in half points: a 10.5 pt document font gives \fs21, and headings 1, 2 and 3 are 16,
// 14 and 12 pt bold. \outlinelevel counts from zero, so heading 1 carries \outlinelevel0, as
// paragraph does.
QByteArray stylesheet(Writer &writer, const flow::Document &document)
{
    const QByteArray font = "\\f" + number(writer.fontIndex(document.font));
    QByteArray out = "{\\stylesheet{\\ql" + font + "\\fs" + number(std::lround(document.pointSize * 2)) + kGerman +
                     "\\snext0 Normal;}";
    for (int level = 1; level <= 3; ++level) {
        const int size = level == 1 ? 32 : (level == 2 ? 28 : 24);
        out += "{\\s" + number(level) + "\\ql\\keepn\\outlinelevel" + number(level - 1) + font + "\\fs" +
               number(size) + "\\b" + kGerman + "\\sbasedon0\\snext0 heading " + number(level) + ";}";
    }
    return out + "}\r\n";
}

class FlowRtf {
public:
    FlowRtf(Writer &writer, const flow::Document &document) : m_writer(writer), m_document(document) {}

    // \sect separates sections, so the first one has none. Once any section has had a footer,
    // every later section writes a footer group, an empty paragraph if it has none of its own. A
    // later section without a footer therefore states an empty one rather than leaving it unset.
    QByteArray section(size_t index)
    {
        const flow::Section &section = m_document.sections[index];
        QByteArray out = (index > 0 ? "\\sect" : "") + sectionProperties(section) + "\r\n";
        if (!section.footer.empty() || m_anyFooter) {
            m_anyFooter = true;
            out += "{\\footer ";
            if (section.footer.empty())
                out += "\\pard\\plain\\par";
            for (const flow::Paragraph &p : section.footer)
                out += paragraph(p, false, false, flow::Break::None);
            out += "}\r\n";
        }
        const auto &blocks = section.blocks;
        for (size_t i = 0; i < blocks.size(); ++i) {
            // The break before the next block is written at the end of this paragraph. For
            // example, paragraph A followed by paragraph B with a page break gives A as "…\page
            // \par", and B's own break is cleared. A paragraph after a table keeps its break and
            // writes it at its start.
            const flow::Break nextBreak =
                i + 1 < blocks.size() ? std::visit([](const auto &b) { return b.breakBefore; }, blocks[i + 1])
                                      : flow::Break::None;
            const bool previousIsParagraph = i > 0 && std::holds_alternative<flow::Paragraph>(blocks[i - 1]);
            if (const auto *p = std::get_if<flow::Paragraph>(&blocks[i])) {
                flow::Paragraph shown = *p;
                // A break stands at the end of the paragraph before (see below).
                if (previousIsParagraph)
                    shown.breakBefore = flow::Break::None;
                out += paragraph(shown, false, false, nextBreak);
                continue;
            }
            const auto &t = std::get<flow::Table>(blocks[i]);
            // A table row cannot carry a break. When the table is the first block or follows
            // another table, an empty carrier paragraph holds the break instead.
            if (t.breakBefore != flow::Break::None && !previousIsParagraph) {
                flow::Paragraph carrier;
                carrier.breakBefore = t.breakBefore;
                out += paragraph(carrier, false, false, flow::Break::None);
            }
            out += table(t);
            // A section that ends with a table needs a paragraph to end in.
            if (i + 1 == blocks.size())
                out += paragraph(flow::Paragraph{}, false, false, flow::Break::None);
        }
        return out;
    }

private:
    // When there is a footer, the bottom margin also takes in its height, and the footer sits at
    // the plain bottom margin. For example, a margin of 1134 with a 567 footer gives
    // \margbsxn1701\footery1134. The page is marked landscape only when it is wider than tall.
    QByteArray sectionProperties(const flow::Section &section)
    {
        const int bottom = section.marginBottomTwips + (section.footer.empty() ? 0 : section.footerHeightTwips);
        QByteArray out = "\\sectd" + QByteArray(section.continuous ? "\\sbknone" : "\\sbkpage") + "\\pgwsxn" +
                         number(section.pageWidthTwips) + "\\pghsxn" + number(section.pageHeightTwips) + "\\marglsxn" +
                         number(section.marginLeftTwips) + "\\margrsxn" + number(section.marginRightTwips) +
                         "\\margtsxn" + number(section.marginTopTwips) + "\\margbsxn" + number(bottom) + "\\footery" +
                         number(section.marginBottomTwips);
        if (section.pageWidthTwips > section.pageHeightTwips)
            out += "\\lndscpsxn";
        if (section.columns > 1)
            out += "\\cols" + number(section.columns) + "\\colsx" + number(section.columnSpaceTwips);
        return out;
    }

    // breakAtEnd: a break before what follows ends this paragraph, so that
    // no empty paragraph is left to carry it.
    QByteArray paragraph(const flow::Paragraph &p, bool inTable, bool endsCell, flow::Break breakAtEnd)
    {
        QByteArray out = "\\pard\\plain";
        if (inTable)
            out += "\\intbl";
        if (const int style = styleNumber(p.style); style > 0)
            out += "\\s" + number(style) + "\\outlinelevel" + number(style - 1);
        if (p.keepWithNext)
            out += "\\keepn";
        out += alignment(p.alignment);
        if (p.leftTwips != 0)
            out += "\\li" + number(p.leftTwips);
        if (p.rightTwips != 0)
            out += "\\ri" + number(p.rightTwips);
        if (p.firstLineTwips != 0)
            out += "\\fi" + number(p.firstLineTwips);
        if (p.beforeTwips > 0)
            out += "\\sb" + number(p.beforeTwips);
        if (p.afterTwips > 0)
            out += "\\sa" + number(p.afterTwips);
        // A proportional value is a percentage of a single line of 240: 150 gives \sl360\slmult1.
        // An exact spacing is written negative, and an at-least spacing positive.
        switch (p.lineSpacing) {
        case flow::LineSpacing::Proportional:
            out += "\\sl" + number(std::lround(p.lineSpacingValue * 240 / 100.0)) + "\\slmult1";
            break;
        case flow::LineSpacing::Exactly:
            out += "\\sl-" + number(p.lineSpacingValue) + "\\slmult0";
            break;
        case flow::LineSpacing::AtLeast:
            out += "\\sl" + number(p.lineSpacingValue) + "\\slmult0";
            break;
        case flow::LineSpacing::Single:
            break;
        }
        QByteArray label;
        // list is a 1-based index into the document's lists; 0 or an out-of-range value writes no
        // list. Counters are kept per list and per level, with the level clamped to 0..8. The
        // counter is raised before the label is made, so a list's first item at a level shows 1.
        // The tab stop at the left indent is where the label's \tab lands.
        if (p.list > 0 && size_t(p.list) <= m_document.lists.size()) {
            const flow::List &list = m_document.lists[size_t(p.list) - 1];
            out += "\\ls" + number(m_writer.lists().overrideFor(&list, list.style)) + "\\ilvl" + number(p.listLevel);
            ++m_listCounters[size_t(p.list)][size_t(qBound(0, p.listLevel, 8))];
            // The label for readers that know no lists.
            label = "{\\listtext\\pard\\plain\\f" + number(m_writer.fontIndex(p.markFont)) + "\\fs" +
                    number(std::lround(p.markPointSize * 2)) + ' ' +
                    escapeText(flow::listLabel(list.style, m_listCounters[size_t(p.list)][size_t(qBound(0, p.listLevel, 8))])) +
                    "\\tab}";
            out += "\\tx" + number(p.leftTwips);
        }
        for (const flow::TabStop &tab : p.tabs)
            out += QByteArray(tab.right ? "\\tqr" : "") + (tab.dotLeader ? "\\tldot" : "") + "\\tx" +
                   number(tab.positionTwips);
        // The paragraph mark's font: an empty line is as tall as its font.
        out += "\\f" + number(m_writer.fontIndex(p.markFont)) + "\\fs" + number(std::lround(p.markPointSize * 2)) +
               kGerman + ' ';
        // Each bookmark starts and ends at the same place, marking the paragraph's start as a
        // PAGEREF target.
        for (const QString &name : p.bookmarks) {
            const QByteArray escaped = escapeText(name);
            out += "{\\*\\bkmkstart " + escaped + "}{\\*\\bkmkend " + escaped + "}";
        }
        // The order is: bookmarks, list label, the break before, the runs, then the break at the
        // end.
        out += label;
        out += breakWord(p.breakBefore);
        for (const flow::Run &r : p.runs)
            out += run(r);
        out += breakWord(breakAtEnd);
        out += endsCell ? "\\cell\r\n" : "\\par\r\n";
        return out;
    }

    static QByteArray breakWord(flow::Break kind)
    {
        switch (kind) {
        case flow::Break::Page:
            return "\\page ";
        case flow::Break::Column:
            return "\\column ";
        case flow::Break::None:
            break;
        }
        return {};
    }

    // A picture is first offered as a photo; if the Writer declines, the picture is rendered from
    // its source when the source holds no image.
    QByteArray run(const flow::Run &r)
    {
        if (r.picture) {
            const QSizeF twips = r.picture->shownTwips;
            if (std::optional<QByteArray> photo = m_writer.photo(r.picture->source, twips))
                return *photo;
            const QImage image = r.picture->source.image.isNull() ? pictureImage(r.picture->source) : r.picture->source.image;
            return m_writer.picture(image, twips);
        }
        QByteArray properties =
            "\\f" + number(m_writer.fontIndex(r.font, r.fontAlternative)) + "\\fs" + number(std::lround(r.pointSize * 2));
        if (r.bold)
            properties += "\\b";
        if (r.italic)
            properties += "\\i";
        if (r.underline)
            properties += "\\ul";
        if (r.strike)
            properties += "\\strike";
        if (r.position == flow::VerticalPosition::Superscript)
            properties += "\\super";
        else if (r.position == flow::VerticalPosition::Subscript)
            properties += "\\sub";
        if (r.color.isValid())
            properties += "\\cf" + number(m_writer.colorIndex(r.color));
        // Line breaks inside a run become U+2028 before the text is escaped.
        QString text = r.text;
        text.replace(u'\n', QChar::LineSeparator);
        const QByteArray shown = "{" + properties + kGerman + ' ' + escapeText(text) + '}';
        // A field's result is the run's own formatted text, shown until Word updates the field.
        // PAGEREF takes its bookmark name and the \h switch.
        switch (r.field) {
        case flow::Field::Page:
            return "{\\field{\\*\\fldinst PAGE }{\\fldrslt " + shown + "}}";
        case flow::Field::NumPages:
            return "{\\field{\\*\\fldinst NUMPAGES }{\\fldrslt " + shown + "}}";
        case flow::Field::PageRef:
            return "{\\field{\\*\\fldinst PAGEREF " + escapeText(r.fieldArgument) + " \\\\h }{\\fldrslt " + shown + "}}";
        case flow::Field::None:
            break;
        }
        if (!r.link.isEmpty()) {
            QString target = r.link;
            // Quotes are removed so that the target cannot end the quoted argument early.
            target.remove(u'"');
            return "{\\field{\\*\\fldinst HYPERLINK \"" + escapeText(target) + "\"}{\\fldrslt " + shown + "}}";
        }
        return shown;
    }

    // Cell edges are right edges, summed from the table's left edge over the columns each cell
    // spans. For example, with left 0, columns 2000 and 3000, and a first cell spanning 2, the
    // result is \cellx5000. A span past the last column adds nothing more.
    QByteArray table(const flow::Table &t)
    {
        QByteArray out;
        bool first = true;
        for (const flow::Row &row : t.rows) {
            QByteArray definition = "\\trowd\\trgaph0\\trleft" + number(t.leftTwips) + "\\trkeep";
            if (row.header)
                definition += "\\trhdr";
            int edge = t.leftTwips;
            size_t column = 0;
            for (const flow::Cell &cell : row.cells) {
                for (int c = 0; c < cell.span && column < t.columnTwips.size(); ++c, ++column)
                    edge += t.columnTwips[column];
                // Borders are given top, left, bottom, right, matching the order of cell.borders;
                // a width of 0 writes no border on that side.
                static const char *const sides[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
                for (size_t side = 0; side < 4; ++side)
                    if (cell.borders[side] > 0)
                        definition += QByteArray(sides[side]) + "\\brdrs\\brdrw" + number(cell.borders[side]);
                // Only the right padding: Word reads \clpadl as the top one.
                if (cell.paddingRightTwips > 0)
                    definition += "\\clpadfr3\\clpadr" + number(cell.paddingRightTwips);
                definition += "\\cellx" + number(edge);
            }
            out += definition + "\r\n";
            for (const flow::Cell &cell : row.cells) {
                // An empty cell gets one empty paragraph, because each cell needs a \cell to end
                // it.
                std::vector<flow::Paragraph> paragraphs = cell.paragraphs;
                if (paragraphs.empty())
                    paragraphs.emplace_back();
                // The table's bookmarks go into the first paragraph of its first cell only.
                if (first) {
                    paragraphs.front().bookmarks.insert(paragraphs.front().bookmarks.begin(), t.bookmarks.begin(),
                                                        t.bookmarks.end());
                    first = false;
                }
                for (size_t i = 0; i < paragraphs.size(); ++i)
                    out += paragraph(paragraphs[i], true, i + 1 == paragraphs.size(), flow::Break::None);
            }
            out += "\\row\r\n";
        }
        return out;
    }

    Writer &m_writer;
    const flow::Document &m_document;
    bool m_anyFooter = false;
    // One counter set per list index, with a slot for each of the nine levels.
    std::map<size_t, std::array<int, 9>> m_listCounters;
};

// The creation time is written in local time, to the minute; seconds are dropped.
QByteArray creationTime(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    return "{\\creatim\\yr" + number(local.date().year()) + "\\mo" + number(local.date().month()) + "\\dy" +
           number(local.date().day()) + "\\hr" + number(local.time().hour()) + "\\min" + number(local.time().minute()) + '}';
}

} // namespace

// Throws away the first pass's section text; only its effect on the Writer's tables is kept.
void writeFlowRtf(const flow::Document &document, const FlowRtfOptions &options,
                  const std::function<void(const QByteArray &)> &output)
{
    Writer writer;
    // Registered before any other font so that it takes the first index.
    writer.fontIndex(document.font); // \deff0
    // A first pass without pictures fills the font, colour and list tables
    // that the header needs before any section can be written.
    writer.setPictureOptions(false, options.maxPictureDpi, options.jpegQuality);
    {
        FlowRtf pass(writer, document);
        for (size_t s = 0; s < document.sections.size(); ++s)
            pass.section(s);
    }
    const QByteArray sheet = stylesheet(writer, document);
    output(writer.header(document.title, document.author, sheet, creationTime(document.created)));
    // The first section's page size and margins also serve as the document-wide defaults; with no
    // sections, a default Section supplies them.
    const flow::Section first = document.sections.empty() ? flow::Section() : document.sections.front();
    output("\\paperw" + number(first.pageWidthTwips) + "\\paperh" + number(first.pageHeightTwips) + "\\margl" +
           number(first.marginLeftTwips) + "\\margr" + number(first.marginRightTwips) + "\\margt" +
           number(first.marginTopTwips) + "\\margb" + number(first.marginBottomTwips) +
           "\\hyphhotz357\r\n");
    // The Writer keeps the fonts, colours and lists from the first pass, so the body uses the same
    // indexes the header declared.
    writer.setPictureOptions(true, options.maxPictureDpi, options.jpegQuality);
    FlowRtf body(writer, document);
    for (size_t s = 0; s < document.sections.size(); ++s)
        output(body.section(s));
    // Closes the document's outermost group.
    output("}\r\n");
}

} // namespace engine::rtf
