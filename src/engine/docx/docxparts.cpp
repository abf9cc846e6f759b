/*
 * Writes the fixed XML parts of a WordprocessingML package: content types, package and document
 * relations, styles, list numbering, settings, and the core and extended properties. Each public
 * function builds one part in a fresh Part and returns its bytes. contentTypes and
 * documentRelations also declare the footer and picture parts passed in, so they need the parts
 * that BodyWriter gathered while writing the body. The helpers w and element write Word names with
 * the literal prefix w:, which resolves only because wordRoot declares that prefix on the root
 * element.
 */
#include "engine/docx/docxparts.h"

#include <QXmlStreamWriter>

namespace engine::docx {

namespace {

constexpr char kPackageRelations[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kOfficeRelations[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// An XML part written through Qt's stream writer (escaping, encoding).
class Part {
public:
    // m_bytes is declared before m_xml, so the array exists when the writer is pointed at it;
    // swapping the two members would hand the writer an unconstructed array. The XML declaration
    // is marked standalone.
    Part() : m_xml(&m_bytes) { m_xml.writeStartDocument(QStringLiteral("1.0"), true); }
    QXmlStreamWriter &xml() { return m_xml; }
    QByteArray finish()
    {
        // Closes whatever elements are still open before the bytes are returned.
        m_xml.writeEndDocument();
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// Builds a qualified name such as w:sz as plain text; it is valid only inside a part whose root
// declared the w prefix through wordRoot.
QString w(const char *name)
{
    return QStringLiteral("w:") + QLatin1String(name);
}

// Writes one element without children, with its attributes in the given order; an empty list gives
// a bare element such as w:qFormat, which is used for on/off properties.
void element(QXmlStreamWriter &xml, const char *name, std::initializer_list<std::pair<const char *, QString>> attributes)
{
    xml.writeStartElement(w(name));
    for (const auto &[attribute, value] : attributes)
        xml.writeAttribute(w(attribute), value);
    xml.writeEndElement();
}

void relation(QXmlStreamWriter &xml, const QString &id, const QString &type, const QString &target)
{
    xml.writeStartElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), id);
    // type is only the last path segment, so "styles" becomes the full relationship type under the
    // office-document namespace.
    xml.writeAttribute(QStringLiteral("Type"), QLatin1String(kOfficeRelations) + type);
    xml.writeAttribute(QStringLiteral("Target"), target);
    xml.writeEndElement();
}

void wordRoot(QXmlStreamWriter &xml, const char *name)
{
    // The namespace is declared before the root element starts, so the declaration lands on the
    // root and covers every w: name beneath it.
    xml.writeNamespace(QLatin1String(kWordNamespace), QStringLiteral("w"));
    xml.writeStartElement(QLatin1String(kWordNamespace), QLatin1String(name));
}

QString number(long long value)
{
    return QString::number(value);
}

void language(QXmlStreamWriter &xml)
{
    element(xml, "lang", {{"val", QStringLiteral("de-DE")}, {"eastAsia", QStringLiteral("de-DE")}, {"bidi", QStringLiteral("ar-SA")}});
}

// Writes one paragraph style. Headings (outline level above 0) are based on Normal and are
// followed by Normal. They are kept with the next paragraph and get bold text of 16, 14 or 12
// points. The standard style instead carries the document's font and size.
void style(QXmlStreamWriter &xml, flow::Style flowStyle, const QString &name, const flow::Document &document)
{
    xml.writeStartElement(w("style"));
    xml.writeAttribute(w("type"), QStringLiteral("paragraph"));
    // Only the standard style is marked as the default paragraph style.
    if (flowStyle == flow::Style::Standard)
        xml.writeAttribute(w("default"), QStringLiteral("1"));
    xml.writeAttribute(w("styleId"), styleId(flowStyle));
    element(xml, "name", {{"val", name}});
    const int level = flow::outlineLevel(flowStyle);
    if (level > 0) {
        element(xml, "basedOn", {{"val", styleId(flow::Style::Standard)}});
        element(xml, "next", {{"val", styleId(flow::Style::Standard)}});
        element(xml, "uiPriority", {{"val", number(9)}});
    }
    element(xml, "qFormat", {});
    xml.writeStartElement(w("pPr"));
    if (level > 0) {
        element(xml, "keepNext", {});
        element(xml, "keepLines", {});
        // outlineLvl counts from 0, so Heading1, whose level is 1, is written as 0.
        element(xml, "outlineLvl", {{"val", number(level - 1)}});
    }
    xml.writeEndElement();
    xml.writeStartElement(w("rPr"));
    if (level > 0) {
        element(xml, "b", {});
        const qreal size = level == 1 ? 16 : (level == 2 ? 14 : 12);
        // sz counts half-points: level 2 gives 14 pt, written as 28.
        element(xml, "sz", {{"val", number(qRound(size * 2))}});
    } else {
        element(xml, "rFonts", {{"ascii", document.font}, {"hAnsi", document.font}, {"cs", document.font}});
        // A point size of 10.5 is written as 21; qRound settles sizes that are not whole
        // half-points.
        element(xml, "sz", {{"val", number(qRound(document.pointSize * 2))}});
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

QString numberFormat(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("lowerLetter");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("upperLetter");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("lowerRoman");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("upperRoman");
    default:
        // Every other style becomes bullet or decimal according to isBulletList.
        return flow::isBulletList(style) ? QStringLiteral("bullet") : QStringLiteral("decimal");
    }
}

} // namespace

QString styleId(flow::Style style)
{
    switch (style) {
    case flow::Style::Heading1:
        return QStringLiteral("Heading1");
    case flow::Style::Heading2:
        return QStringLiteral("Heading2");
    case flow::Style::Heading3:
        return QStringLiteral("Heading3");
    case flow::Style::Standard:
        break;
    }
    // Standard, and any value not named in the switch, map to Normal.
    return QStringLiteral("Normal");
}

QByteArray contentTypes(const std::vector<PackagePart> &parts)
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    xml.writeStartElement(QStringLiteral("Types"));
    const auto byExtension = [&xml](const char *extension, const char *type) {
        xml.writeStartElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
        xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        xml.writeEndElement();
    };
    // Pictures are typed only by extension, so a picture part must end in .jpeg or .png to have a
    // content type; .jpg would have none.
    byExtension("rels", "application/vnd.openxmlformats-package.relationships+xml");
    byExtension("xml", "application/xml");
    byExtension("jpeg", "image/jpeg");
    byExtension("png", "image/png");
    const auto byName = [&xml](const QString &name, const QString &type) {
        xml.writeStartElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), name);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
        xml.writeEndElement();
    };
    const QString wordType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    byName(QStringLiteral("/word/document.xml"), wordType + QStringLiteral("document.main+xml"));
    byName(QStringLiteral("/word/styles.xml"), wordType + QStringLiteral("styles+xml"));
    byName(QStringLiteral("/word/numbering.xml"), wordType + QStringLiteral("numbering+xml"));
    byName(QStringLiteral("/word/settings.xml"), wordType + QStringLiteral("settings+xml"));
    // Footer targets are relative to word/, so a target like footer1.xml gives the part name
    // /word/footer1.xml.
    for (const PackagePart &p : parts)
        if (p.kind == PackagePart::Kind::Footer)
            byName(QStringLiteral("/word/") + p.target, wordType + QStringLiteral("footer+xml"));
    byName(QStringLiteral("/docProps/core.xml"), QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    byName(QStringLiteral("/docProps/app.xml"),
           QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    xml.writeEndElement();
    return part.finish();
}

QByteArray packageRelations()
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    xml.writeDefaultNamespace(QLatin1String(kPackageRelations));
    xml.writeStartElement(QStringLiteral("Relationships"));
    relation(xml, QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("word/document.xml"));
    // The core-properties type lies under the package namespace rather than kOfficeRelations, so
    // relation() cannot build it and the element is written by hand.
    xml.writeStartElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId2"));
    xml.writeAttribute(QStringLiteral("Type"),
                       QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"));
    xml.writeAttribute(QStringLiteral("Target"), QStringLiteral("docProps/core.xml"));
    xml.writeEndElement();
    relation(xml, QStringLiteral("rId3"), QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml"));
    xml.writeEndElement();
    return part.finish();
}

QByteArray documentRelations(const std::vector<PackagePart> &parts)
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    xml.writeDefaultNamespace(QLatin1String(kPackageRelations));
    xml.writeStartElement(QStringLiteral("Relationships"));
    // rId1 to rId3 are taken here, so the relation ids carried by parts must differ from them.
    relation(xml, QStringLiteral("rId1"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
    relation(xml, QStringLiteral("rId2"), QStringLiteral("numbering"), QStringLiteral("numbering.xml"));
    relation(xml, QStringLiteral("rId3"), QStringLiteral("settings"), QStringLiteral("settings.xml"));
    for (const PackagePart &p : parts)
        relation(xml, p.relationId, p.kind == PackagePart::Kind::Footer ? QStringLiteral("footer") : QStringLiteral("image"),
                 p.target);
    xml.writeEndElement();
    return part.finish();
}

QByteArray styles(const flow::Document &document)
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    wordRoot(xml, "styles");
    xml.writeStartElement(w("docDefaults"));
    xml.writeStartElement(w("rPrDefault"));
    xml.writeStartElement(w("rPr"));
    // The document defaults carry the font for every script, the size in half-points and the
    // language settings.
    element(xml, "rFonts", {{"ascii", document.font}, {"hAnsi", document.font}, {"cs", document.font}, {"eastAsia", document.font}});
    element(xml, "sz", {{"val", number(qRound(document.pointSize * 2))}});
    language(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(w("pPrDefault"));
    xml.writeStartElement(w("pPr"));
    // Paragraphs get no space after them and single line spacing: with lineRule auto, the line
    // value counts 240ths of a line.
    element(xml, "spacing", {{"after", number(0)}, {"line", number(240)}, {"lineRule", QStringLiteral("auto")}});
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    style(xml, flow::Style::Standard, QStringLiteral("Normal"), document);
    style(xml, flow::Style::Heading1, QStringLiteral("heading 1"), document);
    style(xml, flow::Style::Heading2, QStringLiteral("heading 2"), document);
    style(xml, flow::Style::Heading3, QStringLiteral("heading 3"), document);
    xml.writeStartElement(w("style"));
    xml.writeAttribute(w("type"), QStringLiteral("table"));
    xml.writeAttribute(w("default"), QStringLiteral("1"));
    xml.writeAttribute(w("styleId"), QStringLiteral("TableNormal"));
    element(xml, "name", {{"val", QStringLiteral("Normal Table")}});
    xml.writeStartElement(w("tblPr"));
    // The default table style has zero cell margins on all four sides, given in twentieths of a
    // point (dxa).
    xml.writeStartElement(w("tblCellMar"));
    element(xml, "top", {{"w", number(0)}, {"type", QStringLiteral("dxa")}});
    element(xml, "left", {{"w", number(0)}, {"type", QStringLiteral("dxa")}});
    element(xml, "bottom", {{"w", number(0)}, {"type", QStringLiteral("dxa")}});
    element(xml, "right", {{"w", number(0)}, {"type", QStringLiteral("dxa")}});
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    return part.finish();
}

QByteArray numbering(const flow::Document &document)
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    wordRoot(xml, "numbering");
    // Each list gets one abstract definition, in the order of document.lists, with ids 0, 1, 2 and
    // so on.
    for (size_t i = 0; i < document.lists.size(); ++i) {
        const flow::List &list = document.lists[i];
        xml.writeStartElement(w("abstractNum"));
        xml.writeAttribute(w("abstractNumId"), number(qint64(i)));
        element(xml, "multiLevelType", {{"val", QStringLiteral("hybridMultilevel")}});
        // All nine levels Word allows are defined, and each uses the list's single number format.
        for (int level = 0; level < 9; ++level) {
            xml.writeStartElement(w("lvl"));
            xml.writeAttribute(w("ilvl"), number(level));
            element(xml, "start", {{"val", number(1)}});
            element(xml, "numFmt", {{"val", numberFormat(list.style)}});
            // Word's own label text: the bullet, or %N. for the number of level N.
            const QString label = flow::isBulletList(list.style)
                                      ? flow::listLabel(list.style, 1)
                                      : QLatin1Char('%') + QString::number(level + 1) + QLatin1Char('.');
            element(xml, "lvlText", {{"val", label}});
            element(xml, "lvlJc", {{"val", QStringLiteral("left")}});
            xml.writeStartElement(w("pPr"));
            // Each level indents one step further and hangs its label: with indentTwips 360, level
            // 1 gets left 720 and hanging 360, so its label starts at 360.
            element(xml, "ind", {{"left", number(list.indentTwips * (level + 1))}, {"hanging", number(list.indentTwips)}});
            xml.writeEndElement();
            if (flow::isBulletList(list.style)) {
                xml.writeStartElement(w("rPr"));
                // Bullet labels are set in Arial, whatever the document font is.
                element(xml, "rFonts", {{"ascii", QStringLiteral("Arial")}, {"hAnsi", QStringLiteral("Arial")}});
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // The num entries follow all abstract definitions, as the schema orders them. numId is i + 1,
    // so the first list is numId 1 and refers to abstractNumId 0.
    for (size_t i = 0; i < document.lists.size(); ++i) {
        xml.writeStartElement(w("num"));
        xml.writeAttribute(w("numId"), number(qint64(i) + 1));
        element(xml, "abstractNumId", {{"val", number(qint64(i))}});
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return part.finish();
}

QByteArray settings()
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    wordRoot(xml, "settings");
    // Word insists on the schema's order of these settings.
    element(xml, "defaultTabStop", {{"val", number(708)}});
    element(xml, "autoHyphenation", {{"val", QStringLiteral("true")}});
    element(xml, "characterSpacingControl", {{"val", QStringLiteral("doNotCompress")}});
    // The index's numbers are PAGEREF fields: Word recounts them on opening.
    element(xml, "updateFields", {{"val", QStringLiteral("true")}});
    xml.writeStartElement(w("compat"));
    xml.writeStartElement(w("compatSetting"));
    xml.writeAttribute(w("name"), QStringLiteral("compatibilityMode"));
    xml.writeAttribute(w("uri"), QStringLiteral("http://schemas.microsoft.com/office/word"));
    xml.writeAttribute(w("val"), QStringLiteral("15"));
    xml.writeEndElement();
    xml.writeEndElement();
    element(xml, "themeFontLang", {{"val", QStringLiteral("de-DE")}});
    element(xml, "decimalSymbol", {{"val", QStringLiteral(",")}});
    element(xml, "listSeparator", {{"val", QStringLiteral(";")}});
    xml.writeEndElement();
    return part.finish();
}

QByteArray coreProperties(const flow::Document &document)
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    const QString cp = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString terms = QStringLiteral("http://purl.org/dc/terms/");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    xml.writeNamespace(cp, QStringLiteral("cp"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeNamespace(terms, QStringLiteral("dcterms"));
    xml.writeNamespace(xsi, QStringLiteral("xsi"));
    xml.writeStartElement(cp, QStringLiteral("coreProperties"));
    // The title is always written, even when it is empty; the creator only when an author is set.
    xml.writeTextElement(dc, QStringLiteral("title"), document.title);
    if (!document.author.isEmpty())
        xml.writeTextElement(dc, QStringLiteral("creator"), document.author);
    xml.writeTextElement(dc, QStringLiteral("language"), QStringLiteral("de-DE"));
    // The creation time is given in UTC, and both created and modified carry it, so the two dates
    // match.
    const QString created = document.created.toUTC().toString(Qt::ISODate);
    for (const char *name : {"created", "modified"}) {
        xml.writeStartElement(terms, QLatin1String(name));
        xml.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
        xml.writeCharacters(created);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return part.finish();
}

QByteArray appProperties()
{
    Part part;
    QXmlStreamWriter &xml = part.xml();
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    xml.writeStartElement(QStringLiteral("Properties"));
    xml.writeTextElement(QStringLiteral("Application"), QStringLiteral("Brixtal"));
    xml.writeEndElement();
    return part.finish();
}

} // namespace engine::docx
