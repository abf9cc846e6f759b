#include "engine/pdf/pdfwriter.h"

#include "engine/layout/jpegphoto.h"
#include "engine/layout/picturecache.h"
#include "engine/paint/pagepainter.h"
#include "engine/pdf/layoutglyphs.h"
#include "engine/pdf/pdfcanvas.h"
#include "engine/pdf/pdffonts.h"
#include "engine/pdf/pdfimages.h"
#include "engine/pdf/pdfmetadata.h"
#include "engine/pdf/pdfnavigation.h"
#include "engine/pdf/pdfpaintdevice.h"
#include "engine/pdf/pdfstructure.h"
#include "engine/pdf/pdftagging.h"
#include "engine/units.h"

#include <QCache>
#include <QFile>
#include <QIODevice>
#include <QPainter>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace engine {
namespace {

constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;
constexpr int kFlateLevel = 4;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QPDFObjectHandle name(const char *value)
{
    return QPDFObjectHandle::newName(value);
}

// Pictures other than photos, decoded and reduced to the resolution limit;
// a few are kept, so that one shown on many pages is decoded once.
class DecodedPictures {
public:
    explicit DecodedPictures(int maxDpi) : m_maxDpi(maxDpi), m_decoded(8) {}

    QImage get(const PreparedPicture &picture, const QSizeF &placedUnits)
    {
        const QString key =
            QStringLiteral("%1|%2x%3")
                .arg(quintptr(picture.encoded ? static_cast<const void *>(picture.encoded.get())
                                              : static_cast<const void *>(&picture)))
                .arg(placedUnits.width())
                .arg(placedUnits.height());
        if (const QImage *found = m_decoded.object(key))
            return *found;
        QImage image = pictureImage(picture);
        if (m_maxDpi > 0 && !image.isNull()) {
            const QSize target = downsampledSize(image.size(), placedUnits, m_maxDpi);
            if (target != image.size())
                image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        m_decoded.insert(key, new QImage(image));
        return image;
    }

private:
    int m_maxDpi;
    QCache<QString, QImage> m_decoded;
};

class Writer {
public:
    Writer(const PreparedDocument &document, const PdfWriterOptions &options)
        : m_document(document), m_options(options), m_tagger(document, m_structure),
          m_pictures(options.maxPictureDpi)
    {
        m_pdf.emptyPDF();
        m_resources = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    }

    PdfWriteOutcome write(QIODevice &out);

private:
    void writePage(int index);
    void writePicture(const PreparedItem &item, PdfCanvas &canvas, QPainter &painter, bool footer);
    void addLinks();
    void addWebLink(QPDFObjectHandle &page, qreal heightPoints, const PdfTagger::WebLink &link);
    // A link annotation over rect (screen units) on page, printed as PDF/A
    // asks, with contents as its description; the caller adds the target.
    QPDFObjectHandle addLinkAnnotation(QPDFObjectHandle &page, qreal heightPoints, const QRectF &rect,
                                       const QString &contents);
    void addCatalogEntries(char level);
    void addOutputIntent();

    const PreparedDocument &m_document;
    const PdfWriterOptions &m_options;
    QPDF m_pdf;
    PdfFonts m_fonts;
    PdfImages m_images;
    PdfStructure m_structure;
    PdfTagger m_tagger;
    LayoutGlyphs m_glyphs;
    DecodedPictures m_pictures;
    QPDFObjectHandle m_resources;
    std::vector<QPDFObjectHandle> m_pages;
    std::vector<std::vector<int>> m_linksOfPage;
};

void Writer::writePicture(const PreparedItem &item, PdfCanvas &canvas, QPainter &painter, bool footer)
{
    const PreparedPicture &picture = item.picture;
    std::optional<JpegPhoto> photo;
    QImage image;
    QSize pixels = picture.pixelSize;
    const std::tuple<quintptr, int, int> key{quintptr(picture.encoded.get()), pixels.width(),
                                             pixels.height()};
    if (picture.encoded && pixels.isValid() && !m_images.hasPhoto(key))
        photo = preparedPhotoAsJpeg(picture, m_options.jpegQuality);
    const bool isPhoto = m_images.hasPhoto(key) || photo.has_value();
    if (!isPhoto) {
        image = m_pictures.get(picture, item.rect.size());
        if (image.isNull()) {
            // No picture: the empty frame shows where it belongs; it is no content.
            canvas.mark(PdfStructure::kArtifact);
            paintEmptyFrame(painter, item.rect);
            return;
        }
        pixels = image.size();
    }
    const QRectF target = pictureTarget(item, pixels);
    const bool artifact = footer || item.role == ObjectRole::Artifact;
    canvas.mark(artifact ? PdfStructure::kArtifact : m_tagger.figure(target));
    const QByteArray resource =
        isPhoto ? m_images.photo(key, photo.value_or(JpegPhoto{})) : m_images.image(image);
    canvas.image(resource, target, QPainterPath());
}

void Writer::writePage(int index)
{
    const PreparedPage &page = m_document.pages[size_t(index)];
    const qreal widthPoints = page.sizeMm.width() / kMillimetresPerInch * kPointsPerInch;
    const qreal heightPoints = page.sizeMm.height() / kMillimetresPerInch * kPointsPerInch;
    PdfCanvas canvas(index, heightPoints, m_structure);
    const std::vector<const PreparedItem *> body = PdfTagger::readingOrder(page.items);
    m_tagger.beginPage(index, body);
    {
        PdfPaintDevice device(
            QSizeF(widthPoints / kPointsPerUnit, heightPoints / kPointsPerUnit), canvas, m_fonts, m_images,
            [this](const QRectF &area, ContentKind kind) { return m_tagger.tagFor(area, kind); }, &m_glyphs);
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int pageCount = int(m_document.pages.size());
        const auto paint = [&](const PreparedItem &item, bool footer) {
            m_tagger.beginItem(item, footer);
            m_glyphs.take(item);
            if (item.kind == PreparedItem::Kind::Picture)
                writePicture(item, canvas, painter, footer);
            else
                paintTextItem(painter, item, index, pageCount);
        };
        for (const PreparedItem *item : body)
            paint(*item, false);
        for (const PreparedItem &item : page.footer)
            paint(item, true);
        painter.end();
    }
    QPDFObjectHandle pageObject = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    pageObject.replaceKey("/Type", name("/Page"));
    pageObject.replaceKey("/MediaBox", QPDFObjectHandle::newArray(
                                           QPDFObjectHandle::Rectangle(0, 0, widthPoints, heightPoints)));
    pageObject.replaceKey("/Resources", m_resources);
    const QByteArray content = canvas.finish();
    pageObject.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                           &m_pdf, std::string(content.constData(), size_t(content.size()))));
    // Tab order follows the structure (PDF/UA).
    pageObject.replaceKey("/Tabs", name("/S"));
    m_pdf.addPage(pageObject, false);
    for (const PdfTagger::WebLink &link : m_tagger.takeWebLinks())
        addWebLink(pageObject, heightPoints, link);
    // The links of this page join their elements while the page's
    // section is the current one.
    m_linksOfPage.emplace_back();
    for (size_t i = 0; i < m_document.links.size(); ++i)
        if (m_document.links[i].page == index)
            m_linksOfPage.back().push_back(m_tagger.linkElement(int(i)));
}

QPDFObjectHandle Writer::addLinkAnnotation(QPDFObjectHandle &page, qreal heightPoints, const QRectF &rect,
                                           const QString &contents)
{
    QPDFObjectHandle annotation = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    annotation.replaceKey("/Type", name("/Annot"));
    annotation.replaceKey("/Subtype", name("/Link"));
    annotation.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                       rect.left() * kPointsPerUnit, heightPoints - rect.bottom() * kPointsPerUnit,
                                       rect.right() * kPointsPerUnit, heightPoints - rect.top() * kPointsPerUnit)));
    annotation.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
    annotation.replaceKey("/F", QPDFObjectHandle::newInteger(4)); // printed, as PDF/A asks
    annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(utf8(contents)));
    if (!page.getKey("/Annots").isArray())
        page.replaceKey("/Annots", QPDFObjectHandle::newArray());
    page.getKey("/Annots").appendItem(annotation);
    return annotation;
}

void Writer::addWebLink(QPDFObjectHandle &page, qreal heightPoints, const PdfTagger::WebLink &link)
{
    QPDFObjectHandle annotation = addLinkAnnotation(page, heightPoints, link.rect, link.text.trimmed());
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", name("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(link.address.toStdString()));
    annotation.replaceKey("/A", action);
    m_structure.addAnnotation(link.element, link.page, annotation);
}

void Writer::addLinks()
{
    std::map<QString, const PreparedAnchor *> anchors;
    for (const PreparedAnchor &anchor : m_document.anchors)
        if (anchor.page >= 0 && anchor.page < int(m_pages.size()))
            anchors.emplace(anchor.name, &anchor);
    std::vector<size_t> nextOfPage(m_pages.size(), 0);
    for (const PreparedLink &link : m_document.links) {
        if (link.page < 0 || link.page >= int(m_pages.size()))
            continue;
        const int element = m_linksOfPage[size_t(link.page)][nextOfPage[size_t(link.page)]++];
        const auto target = anchors.find(link.anchor);
        if (target == anchors.end())
            continue;
        QPDFObjectHandle page = m_pages[size_t(link.page)];
        const qreal height = page.getKey("/MediaBox").getArrayAsRectangle().ury;
        QPDFObjectHandle annotation = addLinkAnnotation(page, height, link.rect, target->second->title);
        annotation.replaceKey("/Dest",
                              pdfDestination(m_pages[size_t(target->second->page)], target->second->y));
        m_structure.addAnnotation(element, link.page, annotation);
    }
}

void Writer::addOutputIntent()
{
    QFile profile(QStringLiteral(":/engine/sRGB.icc"));
    if (!profile.open(QIODevice::ReadOnly))
        throw std::runtime_error("sRGB profile missing");
    const QByteArray bytes = profile.readAll();
    QPDFObjectHandle icc =
        QPDFObjectHandle::newStream(&m_pdf, std::string(bytes.constData(), size_t(bytes.size())));
    icc.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", name("/OutputIntent"));
    intent.replaceKey("/S", name("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", icc);
    m_pdf.getRoot().replaceKey("/OutputIntents", QPDFObjectHandle::newArray({intent}));
}

void Writer::addCatalogEntries(char level)
{
    QPDFObjectHandle catalog = m_pdf.getRoot();
    catalog.replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(utf8(m_options.language)));
    catalog.replaceKey("/MarkInfo", QPDFObjectHandle::parse("<< /Marked true >>"));
    catalog.replaceKey("/ViewerPreferences", QPDFObjectHandle::parse("<< /DisplayDocTitle true >>"));

    const QString title = m_document.title.isEmpty() ? m_options.creator : m_document.title;
    PdfMetadata metadata;
    metadata.title = title;
    metadata.author = m_document.author;
    metadata.creator = m_options.creator;
    metadata.pdfaLevel = level;
    metadata.universalAccess = true;
    metadata.language = m_options.language;
    const QByteArray xmp = pdfXmpMetadata(metadata);
    QPDFObjectHandle stream =
        QPDFObjectHandle::newStream(&m_pdf, std::string(xmp.constData(), size_t(xmp.size())));
    stream.getDict().replaceKey("/Type", name("/Metadata"));
    stream.getDict().replaceKey("/Subtype", name("/XML"));
    catalog.replaceKey("/Metadata", stream);

    QPDFObjectHandle info = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(title)));
    if (!m_document.author.isEmpty())
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(utf8(m_document.author)));
    info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(utf8(m_options.creator)));
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(utf8(m_options.creator)));
    const QByteArray date = pdfDate(metadata.created);
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(date.toStdString()));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(date.toStdString()));
    m_pdf.getTrailer().replaceKey("/Info", info);
}

PdfWriteOutcome Writer::write(QIODevice &out)
{
    PdfWriteOutcome outcome;
    bool writeFailed = false;
    try {
        for (int index = 0; index < int(m_document.pages.size()); ++index)
            writePage(index);
        m_pages = m_pdf.getAllPages();
        addLinks();
        addPdfOutline(m_pdf, m_pages, m_document);
        m_structure.writeTo(m_pdf, m_pages);

        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        QStringList unsubset;
        m_fonts.writeTo(m_pdf, fonts, &unsubset);
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        m_images.writeTo(m_pdf, xobjects);
        m_resources.replaceKey("/Font", fonts);
        m_resources.replaceKey("/XObject", xobjects);

        if (m_options.pdfA) {
            // Level A promises that all text maps to Unicode; a glyph whose
            // characters are unknown leaves level B.
            outcome.pdfaLevel = m_fonts.glyphsWithoutText() == 0 ? 'A' : 'B';
            if (outcome.pdfaLevel == 'B')
                outcome.warnings.append(QStringLiteral(
                    "Ein Text enthält Zeichen, deren Bedeutung die Schrift nicht angibt; die PDF-Datei "
                    "entspricht daher PDF/A-2b statt PDF/A-2a."));
            addOutputIntent();
        }
        addCatalogEntries(outcome.pdfaLevel);

        Pl_Function sink("file", nullptr, [&out, &writeFailed](const unsigned char *data, size_t length) {
            if (out.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length)) {
                writeFailed = true;
                throw std::runtime_error("write");
            }
        });
        // zlib's default level spends twice the time of level 4 on the page
        // contents and pictures for a tenth less size; the fastest level
        // would add a third.
        Pl_Flate::setCompressionLevel(kFlateLevel);
        QPDFWriter writer(m_pdf);
        writer.setOutputPipeline(&sink);
        writer.setMinimumPDFVersion("1.7");
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setCompressStreams(true);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
    } catch (const std::exception &exception) {
        outcome.error = writeFailed ? out.errorString()
                                    : QStringLiteral("das PDF konnte nicht geschrieben werden (%1)")
                                          .arg(QString::fromStdString(exception.what()));
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace

PdfWriteOutcome writePdf(const PreparedDocument &document, QIODevice &out, const PdfWriterOptions &options)
{
    Writer writer(document, options);
    return writer.write(out);
}

} // namespace engine
