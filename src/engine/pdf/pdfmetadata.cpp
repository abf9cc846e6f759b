/*
 * Produces PDF metadata in two forms: pdfDate for the document information dictionary, and
 * pdfXmpMetadata for the XMP packet as UTF-8. Both pass the time through toSeconds first, so both
 * forms name the same second and the same offset. The XMP is built as text from fixed fragments.
 * The user's strings go through xmlText, and optional blocks are appended only when their fields
 * are set.
 */
#include "engine/pdf/pdfmetadata.h"

namespace engine {

namespace {

// toHtmlEscaped covers &, <, > and the double quote; the apostrophe is replaced as well, so no
// quote of the text is left raw in the markup.
QString xmlText(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\'', QLatin1String("&apos;"));
    return escaped;
}

// Whole seconds: the document information cannot say more, and both must agree.
QDateTime toSeconds(const QDateTime &time)
{
    // Converting to the time's own offset fixes that offset in the value, then the sub-second part
    // is dropped: 10:15:30.750 becomes 10:15:30.
    QDateTime result = time.toOffsetFromUtc(time.offsetFromUtc());
    result.setTime(QTime(result.time().hour(), result.time().minute(), result.time().second()));
    return result;
}

} // namespace

QByteArray pdfDate(const QDateTime &time)
{
    const QDateTime local = toSeconds(time);
    // The offset is in minutes: +7200 s gives 120 and "+02'00'", −16200 s gives −270 and
    // "-04'30'", and zero gives "Z".
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2'%3'")
                                           // A QChar: a char16_t would be printed as its code.
                                           .arg(QChar(offset < 0 ? u'-' : u'+'))
                                           .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                           .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // A time of 14:05:09 at +01:00 ends in "140509+01'00'" after "D:" and the date digits.
    return (QStringLiteral("D:") + local.toString(QStringLiteral("yyyyMMddHHmmss")) + zone).toLatin1();
}

QByteArray pdfXmpMetadata(const PdfMetadata &metadata)
{
    const QDateTime local = toSeconds(metadata.created);
    // At offset zero the date is written with a literal Z; otherwise Qt::ISODate appends the
    // signed offset.
    const QString date = local.offsetFromUtc() == 0
                             ? local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z'
                             : local.toString(Qt::ISODate);
    QString xmp = QStringLiteral(
        "<?xpacket begin='\xFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
        "      <dc:format>application/pdf</dc:format>\n"
        "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n");
    // The title is always written, even when empty; author and language below are written only
    // when set.
    xmp = xmp.arg(xmlText(metadata.title));
    if (!metadata.author.isEmpty())
        xmp += QStringLiteral("      <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlText(metadata.author));
    if (!metadata.language.isEmpty())
        xmp += QStringLiteral("      <dc:language><rdf:Bag><rdf:li>%1</rdf:li></rdf:Bag></dc:language>\n")
                   .arg(xmlText(metadata.language));
    // creator fills both CreatorTool and Producer, and the same date fills CreateDate and
    // ModifyDate, since arg replaces every %1 and %2.
    xmp += QStringLiteral("    </rdf:Description>\n"
                          "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\">\n"
                          "      <xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                          "      <xmp:CreateDate>%2</xmp:CreateDate>\n"
                          "      <xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                          "    </rdf:Description>\n"
                          "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\">\n"
                          "      <pdf:Producer>%1</pdf:Producer>\n"
                          "    </rdf:Description>\n")
               .arg(xmlText(metadata.creator), date);
    // pdfaLevel is written as the conformance letter ('A' or 'B'), and the part is always 2.
    if (metadata.pdfaLevel)
        xmp += QStringLiteral(
                   "    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\">\n"
                   "      <pdfaid:part>2</pdfaid:part>\n"
                   "      <pdfaid:conformance>%1</pdfaid:conformance>\n"
                   "    </rdf:Description>\n")
                   .arg(QLatin1Char(metadata.pdfaLevel));
    if (metadata.universalAccess && metadata.pdfaLevel)
        // PDF/A admits only the schemas it knows, and others it is told of.
        xmp += QStringLiteral(
            "    <rdf:Description xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
            "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
            "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\" rdf:about=\"\">\n"
            "      <pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
            "        <pdfaSchema:schema>PDF/UA Universal Accessibility Schema</pdfaSchema:schema>\n"
            "        <pdfaSchema:namespaceURI>http://www.aiim.org/pdfua/ns/id/</pdfaSchema:namespaceURI>\n"
            "        <pdfaSchema:prefix>pdfuaid</pdfaSchema:prefix>\n"
            "        <pdfaSchema:property><rdf:Seq><rdf:li rdf:parseType=\"Resource\">\n"
            "          <pdfaProperty:name>part</pdfaProperty:name>\n"
            "          <pdfaProperty:valueType>Integer</pdfaProperty:valueType>\n"
            "          <pdfaProperty:category>internal</pdfaProperty:category>\n"
            "          <pdfaProperty:description>Part of ISO 14289 the file "
            "follows</pdfaProperty:description>\n"
            "        </rdf:li></rdf:Seq></pdfaSchema:property>\n"
            "      </rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
            "    </rdf:Description>\n");
    // Written whether or not PDF/A is claimed; when it is, the extension block above declares this
    // property.
    if (metadata.universalAccess)
        xmp += QStringLiteral(
            "    <rdf:Description xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\" rdf:about=\"\">\n"
            "      <pdfuaid:part>1</pdfuaid:part>\n"
            "    </rdf:Description>\n");
    // end='w' marks the packet as writable in place.
    xmp += QStringLiteral("  </rdf:RDF>\n"
                          "</x:xmpmeta>\n"
                          "<?xpacket end='w'?>");
    // The begin attribute holds U+FEFF, so its UTF-8 bytes mark the packet's encoding.
    return xmp.toUtf8();
}

} // namespace engine
