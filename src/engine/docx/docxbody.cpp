/*
 * Writes the WordprocessingML of a DOCX from a flow::Document. documentXml walks sections, their
 * blocks (paragraphs and tables), the runs in each paragraph, and the text or picture of each run.
 * Pictures and footers become package parts, recorded in m_parts and m_files with relation ids
 * counted from rId10. Identical pictures and footers share one part through maps keyed by
 * encoded-data identity, image cache key or footer bytes. The bookmark, drawing and footer state
 * accumulates across calls, so one BodyWriter writes one document, and its parts only fill while
 * documentXml runs.
 */
#include "engine/docx/docxbody.h"

#include "engine/layout/jpegphoto.h"

#include <QBuffer>
#include <QImageWriter>
#include <QXmlStreamWriter>

#include <cmath>

namespace engine::docx {

namespace {

// DrawingML sizes are in EMU: 914400 per inch, 1440 twips per inch, so 1440 twips give 914400.
constexpr int kEmuPerTwip = 635;

const QString kDrawingNamespace = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPictureNamespace = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kInlineNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");

QString number(long long value)
{
    return QString::number(value);
}

void start(QXmlStreamWriter &xml, const char *name)
{
    xml.writeStartElement(QStringLiteral("w:") + QLatin1String(name));
}

// Writes an empty w: element, giving every attribute the w: prefix too.
void element(QXmlStreamWriter &xml, const char *name, std::initializer_list<std::pair<const char *, QString>> attributes = {})
{
    start(xml, name);
    for (const auto &[attribute, value] : attributes)
        xml.writeAttribute(QStringLiteral("w:") + QLatin1String(attribute), value);
    xml.writeEndElement();
}

// The same namespace declarations serve the document root and every footer root.
void rootNamespaces(QXmlStreamWriter &xml)
{
    xml.writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kWordNamespace));
    xml.writeAttribute(QStringLiteral("xmlns:r"), QLatin1String(kRelationsNamespace));
    xml.writeAttribute(QStringLiteral("xmlns:wp"), kInlineNamespace);
    xml.writeAttribute(QStringLiteral("xmlns:a"), kDrawingNamespace);
    xml.writeAttribute(QStringLiteral("xmlns:pic"), kPictureNamespace);
}

// Justify is Word's "both"; Left, and any value the switch does not name, give "left".
QString alignmentValue(flow::Alignment alignment)
{
    switch (alignment) {
    case flow::Alignment::Center:
        return QStringLiteral("center");
    case flow::Alignment::Right:
        return QStringLiteral("right");
    case flow::Alignment::Justify:
        return QStringLiteral("both");
    case flow::Alignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// A page or column break is written as a run of its own that holds only the br element.
void breakRun(QXmlStreamWriter &xml, flow::Break kind)
{
    start(xml, "r");
    element(xml, "br", {{"type", kind == flow::Break::Column ? QStringLiteral("column") : QStringLiteral("page")}});
    xml.writeEndElement();
}

// Text with its tabs and line breaks as Word's own elements.
void textContent(QXmlStreamWriter &xml, const QString &text)
{
    // Plain characters are collected and written as one w:t with preserved spacing, so leading and
    // trailing blanks survive.
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        start(xml, "t");
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(pending);
        xml.writeEndElement();
        pending.clear();
    };
    for (const QChar c : text) {
        if (c == u'\t') {
            flush();
            element(xml, "tab");
        } else if (c == u'\n' || c == QChar::LineSeparator) {
            flush();
            element(xml, "br");
        } else if (c == QChar::SoftHyphen) {
            // Break points: most were put there by our own hyphenation for
            // our line widths. The word processor sets other lines and
            // hyphenates German itself (autoHyphenation in the settings).
        } else if (c == QChar::ParagraphSeparator || c.unicode() < 0x20) {
            // not allowed in XML text; a paragraph separator within a run is a line break
            flush();
            // The other control characters below 0x20 are dropped, like soft hyphens.
            if (c == QChar::ParagraphSeparator)
                element(xml, "br");
        } else {
            pending += c;
        }
    }
    flush();
}

// Page and page-count fields need no argument; PAGEREF names the bookmark in fieldArgument, and \h
// makes the result a link.
QString fieldInstruction(const flow::Run &run)
{
    switch (run.field) {
    case flow::Field::Page:
        return QStringLiteral(" PAGE ");
    case flow::Field::NumPages:
        return QStringLiteral(" NUMPAGES ");
    case flow::Field::PageRef:
        // The bookmark name is inserted as it stands.
        return QStringLiteral(" PAGEREF %1 \\h ").arg(run.fieldArgument);
    case flow::Field::None:
        break;
    }
    return {};
}

} // namespace

BodyWriter::BodyWriter(const flow::Document &document, int jpegQuality)
    : m_document(document), m_jpegQuality(jpegQuality)
{
}

// Writes a standalone document.xml. Every section but the last keeps its properties in its last
// paragraph. The last section's properties follow as the body's final sectPr, so it gets no
// section in blocks.
QByteArray BodyWriter::documentXml()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    start(xml, "document");
    rootNamespaces(xml);
    start(xml, "body");
    const auto &sections = m_document.sections;
    for (size_t s = 0; s < sections.size(); ++s)
        blocks(xml, sections[s].blocks, s + 1 < sections.size() ? &sections[s] : nullptr);
    if (!sections.empty())
        sectionProperties(xml, sections.back());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The blocks of a section; section, when given, ends with them (its
// properties go into the last paragraph, as Word keeps them).
void BodyWriter::blocks(QXmlStreamWriter &xml, const std::vector<flow::Block> &content, const flow::Section *section)
{
    // The next block's break is written at the end of this paragraph instead of the start of the
    // next one.
    for (size_t i = 0; i < content.size(); ++i) {
        const bool last = i + 1 == content.size();
        // A break before the next block ends this paragraph, so that no
        // empty paragraph is left to carry it: the word processor puts
        // what follows on a new page (or column).
        const flow::Break nextBreak =
            last ? flow::Break::None
                 : std::visit([](const auto &block) { return block.breakBefore; }, content[i + 1]);
        // A paragraph after a paragraph has its break already at the end of the one before, so a
        // copy without it is written. With paragraphs A and B, where B has a page break, A ends
        // with the break and B carries none.
        const bool previousIsParagraph = i > 0 && std::holds_alternative<flow::Paragraph>(content[i - 1]);
        if (const auto *p = std::get_if<flow::Paragraph>(&content[i])) {
            flow::Paragraph copy;
            const flow::Paragraph *shown = p;
            // The first block, and a paragraph after a table, keep their own break as a run at
            // their start.
            if (previousIsParagraph && p->breakBefore != flow::Break::None) {
                copy = *p;
                copy.breakBefore = flow::Break::None;
                shown = &copy;
            }
            paragraph(xml, *shown, nextBreak, last ? section : nullptr);
            continue;
        }
        const auto &t = std::get<flow::Table>(content[i]);
        // A table after a paragraph has its break at that paragraph's end; otherwise an empty
        // paragraph is written first to carry the break.
        if (t.breakBefore != flow::Break::None && !previousIsParagraph) {
            flow::Paragraph carrier;
            carrier.breakBefore = t.breakBefore;
            paragraph(xml, carrier, flow::Break::None, nullptr);
        }
        table(xml, t);
        // Word wants a paragraph after a table at the end of a section; it
        // carries the section's properties there.
        if (last)
            paragraph(xml, flow::Paragraph{}, flow::Break::None, section);
    }
}

// Writes one paragraph: its properties and paragraph-mark font, then optional section properties,
// bookmarks, the break before, the runs and the break at the end.
void BodyWriter::paragraph(QXmlStreamWriter &xml, const flow::Paragraph &p, flow::Break breakAtEnd,
                           const flow::Section *sectionEnd)
{
    start(xml, "p");
    start(xml, "pPr");
    if (p.style != flow::Style::Standard)
        element(xml, "pStyle", {{"val", styleId(p.style)}});
    if (p.keepWithNext)
        element(xml, "keepNext");
    // Only lists numbered above 0 get numbering, with listLevel as the level.
    if (p.list > 0) {
        start(xml, "numPr");
        element(xml, "ilvl", {{"val", number(p.listLevel)}});
        element(xml, "numId", {{"val", number(p.list)}});
        xml.writeEndElement();
    }
    if (!p.tabs.empty()) {
        start(xml, "tabs");
        for (const flow::TabStop &tab : p.tabs) {
            start(xml, "tab");
            xml.writeAttribute(QStringLiteral("w:val"), tab.right ? QStringLiteral("right") : QStringLiteral("left"));
            if (tab.dotLeader)
                xml.writeAttribute(QStringLiteral("w:leader"), QStringLiteral("dot"));
            xml.writeAttribute(QStringLiteral("w:pos"), number(tab.positionTwips));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    start(xml, "spacing");
    xml.writeAttribute(QStringLiteral("w:before"), number(p.beforeTwips));
    xml.writeAttribute(QStringLiteral("w:after"), number(p.afterTwips));
    switch (p.lineSpacing) {
    case flow::LineSpacing::Proportional:
        // The proportional value is a percentage and Word counts in 240ths of a line: 150 gives
        // 360, and lround rounds 115 to 276.
        xml.writeAttribute(QStringLiteral("w:line"), number(std::lround(p.lineSpacingValue * 240 / 100.0)));
        xml.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        break;
    case flow::LineSpacing::Exactly:
    case flow::LineSpacing::AtLeast:
        // Exact and minimum spacing pass the value on unchanged; single spacing writes no line
        // attribute.
        xml.writeAttribute(QStringLiteral("w:line"), number(p.lineSpacingValue));
        xml.writeAttribute(QStringLiteral("w:lineRule"),
                           p.lineSpacing == flow::LineSpacing::Exactly ? QStringLiteral("exact") : QStringLiteral("atLeast"));
        break;
    case flow::LineSpacing::Single:
        break;
    }
    xml.writeEndElement();
    start(xml, "ind");
    xml.writeAttribute(QStringLiteral("w:left"), number(p.leftTwips));
    xml.writeAttribute(QStringLiteral("w:right"), number(p.rightTwips));
    // A negative first-line indent is written as a positive hanging indent: -360 gives hanging
    // 360.
    if (p.firstLineTwips < 0)
        xml.writeAttribute(QStringLiteral("w:hanging"), number(-p.firstLineTwips));
    else
        xml.writeAttribute(QStringLiteral("w:firstLine"), number(p.firstLineTwips));
    xml.writeEndElement();
    element(xml, "jc", {{"val", alignmentValue(p.alignment)}});
    // The paragraph mark: an empty line keeps the height of its font.
    start(xml, "rPr");
    element(xml, "rFonts", {{"ascii", p.markFont}, {"hAnsi", p.markFont}, {"cs", p.markFont}});
    // Sizes are in half-points: 11 pt gives 22, 10.5 pt gives 21.
    element(xml, "sz", {{"val", number(std::lround(p.markPointSize * 2))}});
    xml.writeEndElement();
    if (sectionEnd)
        sectionProperties(xml, *sectionEnd);
    xml.writeEndElement(); // pPr
    // Each bookmark gets the next document-wide id and starts and ends at the same point, ahead of
    // the runs.
    for (const QString &name : p.bookmarks) {
        const QString id = number(++m_bookmarkId);
        element(xml, "bookmarkStart", {{"id", id}, {"name", name}});
        element(xml, "bookmarkEnd", {{"id", id}});
    }
    if (p.breakBefore != flow::Break::None)
        breakRun(xml, p.breakBefore);
    runs(xml, p.runs);
    if (breakAtEnd != flow::Break::None)
        breakRun(xml, breakAtEnd);
    xml.writeEndElement();
}

void BodyWriter::runs(QXmlStreamWriter &xml, const std::vector<flow::Run> &content)
{
    for (const flow::Run &r : content) {
        // Fields and links are both written as complex fields: begin, instruction, separate, the
        // shown result and end. Each of these runs carries the run's properties, and a field wins
        // over a link.
        if (r.field != flow::Field::None || !r.link.isEmpty()) {
            // A complex field: its instruction and its result as our pages show it.
            const auto fieldChar = [&](const char *type) {
                start(xml, "r");
                runProperties(xml, r);
                element(xml, "fldChar", {{"fldCharType", QLatin1String(type)}});
                xml.writeEndElement();
            };
            fieldChar("begin");
            start(xml, "r");
            runProperties(xml, r);
            start(xml, "instrText");
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            QString target = r.link;
            // Quotes are removed from the target so that it cannot end the quoted HYPERLINK
            // argument early.
            target.remove(u'"');
            xml.writeCharacters(r.field != flow::Field::None ? fieldInstruction(r)
                                                              : QStringLiteral(" HYPERLINK \"%1\" ").arg(target));
            xml.writeEndElement();
            xml.writeEndElement();
            fieldChar("separate");
            run(xml, r);
            fieldChar("end");
            continue;
        }
        run(xml, r);
    }
}

void BodyWriter::run(QXmlStreamWriter &xml, const flow::Run &r)
{
    start(xml, "r");
    runProperties(xml, r);
    // A run with a picture writes only the picture; its text is ignored.
    if (r.picture)
        picture(xml, *r.picture);
    else
        textContent(xml, r.text);
    xml.writeEndElement();
}

void BodyWriter::runProperties(QXmlStreamWriter &xml, const flow::Run &r)
{
    start(xml, "rPr");
    element(xml, "rFonts", {{"ascii", r.font}, {"hAnsi", r.font}, {"cs", r.font}});
    if (r.bold)
        element(xml, "b");
    if (r.italic)
        element(xml, "i");
    if (r.strike)
        element(xml, "strike");
    // QColor::name() gives "#rrggbb", written as "RRGGBB": #1a2b3c gives 1A2B3C. An invalid colour
    // writes no colour.
    if (r.color.isValid())
        element(xml, "color", {{"val", r.color.name().mid(1).toUpper()}});
    // Half-points, as for the paragraph mark.
    element(xml, "sz", {{"val", number(std::lround(r.pointSize * 2))}});
    if (r.underline)
        element(xml, "u", {{"val", QStringLiteral("single")}});
    if (r.position != flow::VerticalPosition::Normal)
        element(xml, "vertAlign", {{"val", r.position == flow::VerticalPosition::Superscript ? QStringLiteral("superscript")
                                                                                             : QStringLiteral("subscript")}});
    xml.writeEndElement();
}

void BodyWriter::picture(QXmlStreamWriter &xml, const flow::Picture &shown)
{
    // A picture with no shown size writes nothing, and the run stays empty.
    if (shown.shownTwips.isEmpty())
        return;
    const PreparedPicture &source = shown.source;
    QString relation;
    // A picture with encoded data is recognised by the address of that data, one without it by the
    // image's cache key; either way a repeated picture reuses its part.
    const void *identity = source.encoded.get();
    if (identity && m_encoded.contains(identity)) {
        relation = m_encoded.value(identity);
    } else if (!identity && m_pictures.contains(source.image.cacheKey())) {
        relation = m_pictures.value(source.image.cacheKey());
    } else {
        // The part number counts pictures and footers together, so names never collide: with one
        // footer part already there, the next picture becomes image2.
        const int index = int(m_parts.size()) + 1;
        // A picture that can be given as JPEG is stored as JPEG; every other one becomes a PNG.
        if (const std::optional<JpegPhoto> jpeg = preparedPhotoAsJpeg(source, m_jpegQuality)) {
            relation = addPart(PackagePart::Kind::Picture, QStringLiteral("media/image%1.jpeg").arg(index),
                               jpegPhotoBytes(*jpeg), false);
        } else {
            const QImage image = source.image.isNull() ? pictureImage(source) : source.image;
            // A picture with no image, or one the PNG writer fails on, writes nothing and is not
            // remembered, so a later run tries again.
            if (image.isNull())
                return;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(50);
            if (!writer.write(image))
                return;
            relation = addPart(PackagePart::Kind::Picture, QStringLiteral("media/image%1.png").arg(index), png, false);
        }
        if (identity)
            m_encoded.insert(identity, relation);
        else
            m_pictures.insert(source.image.cacheKey(), relation);
    }
    // Every drawing gets its own id, used for both docPr and cNvPr.
    const int id = ++m_drawingId;
    // 2880 by 1440 twips give cx 1828800 and cy 914400 EMU.
    const QString cx = number(std::lround(shown.shownTwips.width() * kEmuPerTwip));
    const QString cy = number(std::lround(shown.shownTwips.height() * kEmuPerTwip));
    start(xml, "drawing");
    xml.writeStartElement(QStringLiteral("wp:inline"));
    for (const char *distance : {"distT", "distB", "distL", "distR"})
        xml.writeAttribute(QLatin1String(distance), QStringLiteral("0"));
    xml.writeEmptyElement(QStringLiteral("wp:extent"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEmptyElement(QStringLiteral("wp:docPr"));
    xml.writeAttribute(QStringLiteral("id"), number(id));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Bild %1").arg(id));
    xml.writeStartElement(QStringLiteral("a:graphic"));
    xml.writeStartElement(QStringLiteral("a:graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), kPictureNamespace);
    xml.writeStartElement(QStringLiteral("pic:pic"));
    xml.writeStartElement(QStringLiteral("pic:nvPicPr"));
    xml.writeEmptyElement(QStringLiteral("pic:cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), number(id));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Bild %1").arg(id));
    xml.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:blipFill"));
    xml.writeEmptyElement(QStringLiteral("a:blip"));
    xml.writeAttribute(QStringLiteral("r:embed"), relation);
    xml.writeStartElement(QStringLiteral("a:stretch"));
    xml.writeEmptyElement(QStringLiteral("a:fillRect"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:spPr"));
    xml.writeStartElement(QStringLiteral("a:xfrm"));
    xml.writeEmptyElement(QStringLiteral("a:off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeEmptyElement(QStringLiteral("a:ext"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("a:prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(QStringLiteral("a:avLst"));
    xml.writeEndElement();
    xml.writeEndElement(); // spPr
    xml.writeEndElement(); // pic
    xml.writeEndElement(); // graphicData
    xml.writeEndElement(); // graphic
    xml.writeEndElement(); // inline
    xml.writeEndElement(); // drawing
}

void BodyWriter::table(QXmlStreamWriter &xml, const flow::Table &t)
{
    // The table width is the sum of the column widths.
    int width = 0;
    for (int column : t.columnTwips)
        width += column;
    start(xml, "tbl");
    start(xml, "tblPr");
    element(xml, "tblW", {{"w", number(width)}, {"type", QStringLiteral("dxa")}});
    element(xml, "tblInd", {{"w", number(t.leftTwips)}, {"type", QStringLiteral("dxa")}});
    // All six edges are single lines of size 4 (half a point) with borders, "nil" without.
    start(xml, "tblBorders");
    for (const char *edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
        element(xml, edge, {{"val", t.borders ? QStringLiteral("single") : QStringLiteral("nil")},
                            {"sz", number(4)}, {"space", number(0)}, {"color", QStringLiteral("auto")}});
    xml.writeEndElement();
    // Fixed column widths: the cells stay as wide as on our pages, so their
    // text wraps where ours does.
    element(xml, "tblLayout", {{"type", QStringLiteral("fixed")}});
    // Cell margins are 60 twips on every side with borders, and none without.
    start(xml, "tblCellMar");
    for (const char *edge : {"top", "left", "bottom", "right"})
        element(xml, edge, {{"w", number(t.borders ? 60 : 0)}, {"type", QStringLiteral("dxa")}});
    xml.writeEndElement();
    element(xml, "tblLook", {{"val", QStringLiteral("0000")}});
    xml.writeEndElement();
    start(xml, "tblGrid");
    for (int column : t.columnTwips)
        element(xml, "gridCol", {{"w", number(column)}});
    xml.writeEndElement();
    bool firstCell = true;
    for (const flow::Row &row : t.rows) {
        start(xml, "tr");
        start(xml, "trPr");
        // No row is split across pages; header rows are repeated on each page.
        element(xml, "cantSplit");
        if (row.header)
            element(xml, "tblHeader");
        xml.writeEndElement();
        size_t column = 0;
        for (const flow::Cell &cell : row.cells) {
            // A cell's width is the sum of the columns it spans and stops at the last column. In a
            // four-column table, a span of 2 starting at the fourth column gets only the fourth
            // column's width.
            int cellWidth = 0;
            for (int c = 0; c < cell.span && column < t.columnTwips.size(); ++c, ++column)
                cellWidth += t.columnTwips[column];
            start(xml, "tc");
            start(xml, "tcPr");
            element(xml, "tcW", {{"w", number(cellWidth)}, {"type", QStringLiteral("dxa")}});
            if (cell.span > 1)
                element(xml, "gridSpan", {{"val", number(cell.span)}});
            // One nonzero side writes all four sides. A zero side is "nil", and a nonzero one gets
            // size border*8/20, at least 2: 20 gives 8, 5 gives 2, 1 gives 2.
            if (cell.borders != std::array<int, 4>{0, 0, 0, 0}) {
                start(xml, "tcBorders");
                const char *const sides[] = {"top", "left", "bottom", "right"};
                for (size_t side = 0; side < 4; ++side)
                    element(xml, sides[side], {{"val", cell.borders[side] > 0 ? QStringLiteral("single") : QStringLiteral("nil")},
                                               {"sz", number(qMax(2, cell.borders[side] * 8 / 20))},
                                               {"space", number(0)},
                                               {"color", QStringLiteral("auto")}});
                xml.writeEndElement();
            }
            // Only a right padding is written for a cell.
            if (cell.paddingRightTwips > 0) {
                start(xml, "tcMar");
                element(xml, "right", {{"w", number(cell.paddingRightTwips)}, {"type", QStringLiteral("dxa")}});
                xml.writeEndElement();
            }
            xml.writeEndElement();
            // A cell must hold at least one paragraph, so an empty cell gets an empty paragraph,
            // which also takes the table's bookmarks if it is the first cell.
            if (cell.paragraphs.empty()) {
                flow::Paragraph empty;
                if (firstCell)
                    empty.bookmarks = t.bookmarks;
                paragraph(xml, empty, flow::Break::None, nullptr);
            }
            for (size_t i = 0; i < cell.paragraphs.size(); ++i) {
                // The table's bookmarks go before the own bookmarks of the first paragraph of the
                // table's very first cell.
                if (firstCell && i == 0 && !t.bookmarks.empty()) {
                    flow::Paragraph first = cell.paragraphs[i];
                    first.bookmarks.insert(first.bookmarks.begin(), t.bookmarks.begin(), t.bookmarks.end());
                    paragraph(xml, first, flow::Break::None, nullptr);
                } else {
                    paragraph(xml, cell.paragraphs[i], flow::Break::None, nullptr);
                }
            }
            // Only the first cell of the first row takes the table's bookmarks.
            firstCell = false;
            xml.writeEndElement(); // tc
        }
        xml.writeEndElement(); // tr
    }
    xml.writeEndElement(); // tbl
}

void BodyWriter::sectionProperties(QXmlStreamWriter &xml, const flow::Section &section)
{
    // The footer part is made before sectPr starts, since it is written through its own XML
    // writer.
    const QString footer = footerRelation(section);
    start(xml, "sectPr");
    if (!footer.isEmpty()) {
        start(xml, "footerReference");
        xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        xml.writeAttribute(QStringLiteral("r:id"), footer);
        xml.writeEndElement();
    }
    // A continuous section goes on from the last one; every other section starts a new page.
    element(xml, "type", {{"val", section.continuous ? QStringLiteral("continuous") : QStringLiteral("nextPage")}});
    // A page wider than it is high is landscape.
    element(xml, "pgSz", {{"w", number(section.pageWidthTwips)},
                          {"h", number(section.pageHeightTwips)},
                          {"orient", section.pageWidthTwips > section.pageHeightTwips ? QStringLiteral("landscape")
                                                                                      : QStringLiteral("portrait")}});
    // The footer stands in the bottom margin, as high above the paper's
    // edge as our pages' margin; the text ends above it.
    const int bottom = section.marginBottomTwips + (section.footer.empty() ? 0 : section.footerHeightTwips);
    // With a footer the bottom margin grows by its height: a margin of 1134 and a footer of 567
    // give 1701. The footer itself stands marginBottom above the edge, and the header half the top
    // margin below it.
    element(xml, "pgMar", {{"top", number(section.marginTopTwips)},
                           {"right", number(section.marginRightTwips)},
                           {"bottom", number(bottom)},
                           {"left", number(section.marginLeftTwips)},
                           {"header", number(section.marginTopTwips / 2)},
                           {"footer", number(section.marginBottomTwips)},
                           {"gutter", number(0)}});
    // One column writes only Word's usual spacing of 708 twips.
    if (section.columns > 1)
        element(xml, "cols", {{"num", number(section.columns)}, {"space", number(section.columnSpaceTwips)}});
    else
        element(xml, "cols", {{"space", number(708)}});
    element(xml, "docGrid", {{"linePitch", number(360)}});
    xml.writeEndElement();
}

QString BodyWriter::footerRelation(const flow::Section &section)
{
    // A section without a footer of its own would show the one before it.
    if (section.footer.empty() && !m_anyFooter)
        return {};
    // Once any footer is written, every later section gets a footer; an empty one gets a single
    // empty paragraph, so it does not inherit the footer before it.
    m_anyFooter = true;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    start(xml, "ftr");
    rootNamespaces(xml);
    if (section.footer.empty())
        paragraph(xml, flow::Paragraph{}, flow::Break::None, nullptr);
    for (const flow::Paragraph &p : section.footer)
        paragraph(xml, p, flow::Break::None, nullptr);
    xml.writeEndElement();
    xml.writeEndDocument();
    // A footer with exactly the same XML bytes reuses its part.
    if (const auto found = m_footers.constFind(bytes); found != m_footers.constEnd())
        return found.value();
    // Footer files are numbered by the footer parts that already exist: footer1.xml, footer2.xml,
    // and so on.
    int footers = 1;
    for (const PackagePart &part : m_parts)
        footers += part.kind == PackagePart::Kind::Footer ? 1 : 0;
    const QString relation =
        addPart(PackagePart::Kind::Footer, QStringLiteral("footer%1.xml").arg(footers), bytes, true);
    m_footers.insert(bytes, relation);
    return relation;
}

QString BodyWriter::addPart(PackagePart::Kind kind, const QString &target, QByteArray content, bool compress)
{
    // Relation ids start at rId10 for the first part and grow by one with each part, pictures and
    // footers alike.
    const QString relation = QStringLiteral("rId%1").arg(m_parts.size() + 10);
    m_parts.push_back({relation, target, kind});
    // Part files lie under "word/"; footers are stored compressed, pictures are not.
    m_files.push_back({QStringLiteral("word/") + target, std::move(content), compress});
    return relation;
}

} // namespace engine::docx
