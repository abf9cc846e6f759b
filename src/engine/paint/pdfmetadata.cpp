/*
 * Builds the UTF-8 XMP packet for a PDF's document properties as one string: a Dublin Core title,
 * a creator entry only when an author is given, and the producing program with one date used as
 * both creation and modification date. Every caller-supplied text is escaped for XML before it is
 * put in.
 */
#include "engine/paint/pdfmetadata.h"

namespace engine {

namespace {

// toHtmlEscaped turns & < > and the double quote into entities but leaves the apostrophe, so it is
// replaced here as well; a value then fits in an attribute quoted either way.
QString xmlText(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\'', QLatin1String("&apos;"));
    return escaped;
}

} // namespace

QByteArray pdfXmpMetadata(const QString &title, const QString &author, const QString &creator,
                          const QDateTime &created)
{
    // Converting to its own offset from UTC turns the time into one with a fixed offset, so the
    // ISO text carries a numeric offset such as +01:00.
    const QString date = created.toOffsetFromUtc(created.offsetFromUtc()).toString(Qt::ISODate);
    QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
        "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n");
    // The title element is written even for an empty title, which then gives an empty rdf:li.
    xmp = xmp.arg(xmlText(title));
    // With no author the dc:creator element is left out entirely rather than written empty.
    if (!author.isEmpty())
        xmp += QStringLiteral("      <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlText(author));
    // %1 (the creator) fills both xmp:CreatorTool and pdf:Producer, and %2 fills both dates.
    xmp += QStringLiteral("    </rdf:Description>\n"
                          "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" "
                          "xmp:CreatorTool=\"%1\" xmp:CreateDate=\"%2\" xmp:ModifyDate=\"%2\"/>\n"
                          "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" "
                          "pdf:Producer=\"%1\"/>\n"
                          "  </rdf:RDF>\n"
                          "</x:xmpmeta>\n"
                          "<?xpacket end='w'?>")
               .arg(xmlText(creator), date);
    return xmp.toUtf8();
}

} // namespace engine
