/*
 * Writes the prepared pages as a tagged PDF, page after page, and then the objects that refer back
 * to them. The Writer reserves the page tree and one object per page first. For each page,
 * writePage paints the items through a PdfPaintDevice, which asks the PdfTagger what each piece of
 * content belongs to, and collects the web links, page resources and content stream. After all
 * pages, write adds the in-document links, the outline, the structure tree, the page dictionaries,
 * fonts, images, catalog and trailer, in an order where each step needs what the steps before it
 * produced.
 */
#include "engine/pdf/pdfwriter.h"

#include "engine/layout/jpegphoto.h"
#include "engine/layout/picturecache.h"
#include "engine/paint/pagepainter.h"
#include "engine/pdf/layoutglyphs.h"
#include "engine/pdf/pdfcanvas.h"
#include "engine/pdf/pdffile.h"
#include "engine/pdf/indexlines.h"
#include "engine/pdf/pdffonts.h"
#include "engine/pdf/pdfimages.h"
#include "engine/pdf/pdfmetadata.h"
#include "engine/pdf/pdfnavigation.h"
#include "engine/pdf/pdfpaintdevice.h"
#include "engine/pdf/pdfstructure.h"
#include "engine/pdf/pdfsyntax.h"
#include "engine/pdf/pdftagging.h"
#include "engine/units.h"

#include <QCache>
#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QIODevice>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <deque>
#include <map>

namespace engine {
namespace {

// Converts lengths in screen units, the unit of item rectangles and of the paint device, into PDF
// points.
constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;

// Pictures other than photos, decoded and reduced to the resolution limit;
// a few are kept, so that one shown on many pages is decoded once.
class DecodedPictures {
public:
    // The QCache is given a total cost of 8. Each insert below uses the default cost of one, so at
    // most eight decoded pictures are kept, and the least recently used one is dropped first.
    explicit DecodedPictures(int maxDpi) : m_maxDpi(maxDpi), m_decoded(8) {}

    QImage get(const PreparedPicture &picture, const QSizeF &placedUnits)
    {
        // Pictures that share their encoded data share the key, through its address; a picture
        // without encoded data is keyed by its own address. The placed size is part of the key, so
        // the same picture placed at another size is decoded again at the resolution that size
        // allows.
        const QString key =
            QStringLiteral("%1|%2x%3")
                .arg(quintptr(picture.encoded ? static_cast<const void *>(picture.encoded.get())
                                              : static_cast<const void *>(&picture)))
                .arg(placedUnits.width())
                .arg(placedUnits.height());
        if (const QImage *found = m_decoded.object(key))
            return *found;
        // A picture that cannot be decoded still goes into the cache as a null image, so it is not
        // decoded again.
        QImage image = pictureImage(picture);
        // A maxDpi of zero or less turns reduction off. The image is only scaled when
        // downsampledSize gives a size other than its own; IgnoreAspectRatio keeps both of the
        // dimensions it chose.
        if (m_maxDpi > 0 && !image.isNull()) {
            const QSize target = downsampledSize(image.size(), placedUnits, m_maxDpi);
            if (target != image.size())
                image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // The cache owns the inserted copy. The caller gets its own QImage, which shares its
        // pixels with the cached one.
        m_decoded.insert(key, new QImage(image));
        return image;
    }

private:
    int m_maxDpi;
    QCache<QString, QImage> m_decoded;
};

// A link annotation over rect (screen units) of page, with contents as its
// description and either a web address or a destination in the document.
struct LinkAnnotation {
    // The annotation object is reserved when the link is found and written in writePageObjects. An
    // empty destination marks a web link there.
    int object = 0;
    int page = 0;
    QRectF rect;
    QString contents;
    QString address;        // a web link's
    QByteArray destination; // a link within the document's
};

// Whether any installed font has the tables a PDF embeds; without one Qt
// lays text out in a font that is none (and asking it for its family
// crashes).
bool anyFontWithTables()
{
    // any_of stops at the first family whose raw font has a "head" table. With no installed
    // families the result is false, and write gives up before any page is written.
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [](const QString &family) {
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        return raw.isValid() && !raw.fontTable("head").isEmpty();
    });
}

class Writer {
public:
    // The page tree root and one object per page are reserved before anything is written. This
    // lets destinations, the structure tree and links refer to pages that are not in the file yet.
    Writer(const PreparedDocument &document, const PdfWriterOptions &options, QIODevice &out)
        : m_document(document), m_options(options), m_file(out), m_tagger(document, m_structure),
          m_pictures(options.maxPictureDpi)
    {
        // The objects pages refer to, numbered before the pages are written.
        m_pagesRoot = m_file.reserve();
        for (const PreparedPage &page : m_document.pages) {
            m_pages.objects.push_back(m_file.reserve());
            // For example, with 25.4 mm and 72 points to the inch, a height of 297 mm gives 297 /
            // 25.4 × 72 ≈ 841.9 points. The heights are kept because every y must be flipped
            // against them, since PDF counts from the bottom.
            m_pages.heightsPoints.push_back(page.sizeMm.height() / kMillimetresPerInch * kPointsPerInch);
        }
    }

    PdfWriteOutcome write(QIODevice &out);

private:
    void writePage(int index);
    void writePicture(const PreparedItem &item, PdfCanvas &canvas, QPainter &painter, bool footer);
    QByteArray pageResources(const PdfCanvas &canvas);
    void addLinks();
    void writePageObjects(const PdfStructure::Written &structure);
    int writeOutputIntent();
    int writeCatalog(char level, const PdfStructure::Written &structure, int outline, int *info);

    const PreparedDocument &m_document;
    const PdfWriterOptions &m_options;
    PdfFile m_file;
    PdfFonts m_fonts;
    PdfImages m_images;
    PdfStructure m_structure;
    PdfTagger m_tagger;
    LayoutGlyphs m_glyphs;
    DecodedPictures m_pictures;
    int m_pagesRoot = 0;
    std::vector<QByteArray> m_pageResources; // each page's resource dictionary: what it draws with
    PdfPages m_pages;
    std::vector<int> m_contents; // each page's content stream
    std::vector<LinkAnnotation> m_annotations;
    std::vector<std::vector<int>> m_linksOfPage;
};

void Writer::writePicture(const PreparedItem &item, PdfCanvas &canvas, QPainter &painter, bool footer)
{
    const PreparedPicture &picture = item.picture;
    std::optional<JpegPhoto> photo;
    QImage image;
    QSize pixels = picture.pixelSize;
    // Photos are identified by their encoded data and pixel size. A JPEG is prepared only the
    // first time a key is met. Later uses find it through hasPhoto and pass an empty JpegPhoto to
    // m_images.photo.
    const std::tuple<quintptr, int, int> key{quintptr(picture.encoded.get()), pixels.width(),
                                             pixels.height()};
    if (picture.encoded && pixels.isValid() && !m_images.hasPhoto(key))
        photo = preparedPhotoAsJpeg(picture, m_options.jpegQuality);
    const bool isPhoto = m_images.hasPhoto(key) || photo.has_value();
    // Anything that is not a photo is decoded and possibly reduced through the cache at its placed
    // size. The decoded size then replaces pixelSize, so pictureTarget works from the pixels
    // actually embedded.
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
    // The mark comes before the image is drawn, so the image lands inside that marked content.
    // Footer pictures and items whose role is Artifact are page furniture; any other picture
    // becomes a figure of the tagger at its target area.
    const bool artifact = footer || item.role == ObjectRole::Artifact;
    canvas.mark(artifact ? PdfStructure::kArtifact : m_tagger.figure(target));
    const QByteArray resource =
        isPhoto ? m_images.photo(key, photo.value_or(JpegPhoto{}), m_file) : m_images.image(image);
    canvas.image(resource, target, QPainterPath());
}

void Writer::writePage(int index)
{
    const PreparedPage &page = m_document.pages[size_t(index)];
    const qreal widthPoints = page.sizeMm.width() / kMillimetresPerInch * kPointsPerInch;
    // The tagger must begin the page with the same reading order the items are painted in, so its
    // elements follow the content stream. indexSlices stays alive as long as body, which
    // indexLinesTogether builds alongside it; a deque keeps references to its elements valid when
    // more are appended.
    const qreal heightPoints = m_pages.heightsPoints[size_t(index)];
    PdfCanvas canvas(index, heightPoints, m_structure, m_options.language);
    std::deque<PreparedItem> indexSlices;
    const std::vector<const PreparedItem *> body =
        indexLinesTogether(PdfTagger::readingOrder(page.items), indexSlices);
    m_tagger.beginPage(index, body);
    {
        // The device has the page size in screen units, points divided by kPointsPerUnit. Its
        // callback routes every piece of drawn content to the tagger. The enclosing block ends the
        // painter and the device before canvas.finish() takes the content.
        PdfPaintDevice device(
            QSizeF(widthPoints / kPointsPerUnit, heightPoints / kPointsPerUnit), canvas, m_fonts, m_images,
            [this](const QRectF &area, ContentKind kind) { return m_tagger.tagFor(area, kind); }, &m_glyphs);
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int pageCount = int(m_document.pages.size());
        // beginItem must come before anything of the item is drawn, so that tagFor and figure
        // answer for this item. Body items are painted in reading order first, then the footer
        // items as artifacts.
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
    // The content goes into the file at once, compressed: no page's
    // content is held until the end.
    m_contents.push_back(m_file.stream("", canvas.finish()));
    // The resource dictionary is built from what the canvas recorded while painting, so the canvas
    // must be finished first.
    m_pageResources.push_back(pageResources(canvas));
    // Each web link found on this page gets an annotation object now and is tied to its Link
    // element in the structure. Its trimmed text becomes the annotation's description.
    for (const PdfTagger::WebLink &link : m_tagger.takeWebLinks()) {
        const int object = m_file.reserve();
        m_annotations.push_back({object, link.page, link.rect, link.text.trimmed(), link.address, {}});
        m_structure.addAnnotation(link.element, link.page, object);
    }
    // The links of this page join their elements while the page's
    // section is the current one.
    m_linksOfPage.emplace_back();
    // The links are visited in document order. addLinks relies on this: the n-th link of a page
    // takes the n-th element stored here.
    for (size_t i = 0; i < m_document.links.size(); ++i)
        if (m_document.links[i].page == index)
            m_linksOfPage.back().push_back(m_tagger.linkElement(int(i)));
}

QByteArray Writer::pageResources(const PdfCanvas &canvas)
{
    // Only what the page draws with: a page taken out of the file (one page
    // printed to PDF, a page split off) brings along nothing else.
    QByteArray fonts;
    // Font and image objects are numbered here, when the page names them. Their bodies are written
    // only by writeTo after all pages. A page that draws nothing gets an empty dictionary.
    for (const int font : canvas.fontsUsed())
        fonts +=
            pdfName(PdfFonts::resourceName(font)) + ' ' + pdfReference(m_fonts.object(font, m_file)) + ' ';
    QByteArray images;
    for (const QByteArray &name : canvas.imagesUsed())
        images += pdfName(name) + ' ' + pdfReference(m_images.object(name, m_file)) + ' ';
    QByteArray resources = "<<";
    if (!fonts.isEmpty())
        resources += "/Font <<" + fonts + ">>";
    if (!images.isEmpty())
        resources += " /XObject <<" + images + ">>";
    return resources + ">>";
}

void Writer::addLinks()
{
    // emplace keeps the first anchor of a name; later anchors with the same name are ignored.
    // Anchors on pages outside the document are left out.
    std::map<QString, const PreparedAnchor *> anchors;
    for (const PreparedAnchor &anchor : m_document.anchors)
        if (anchor.page >= 0 && anchor.page < int(m_pages.objects.size()))
            anchors.emplace(anchor.name, &anchor);
    std::vector<size_t> nextOfPage(m_pages.objects.size(), 0);
    for (const PreparedLink &link : m_document.links) {
        if (link.page < 0 || link.page >= int(m_pages.objects.size()))
            continue;
        // The element is taken before the anchor is looked up. A link whose anchor is unknown
        // still uses up its slot, which keeps later links of the page paired with their own
        // elements.
        const int element = m_linksOfPage[size_t(link.page)][nextOfPage[size_t(link.page)]++];
        const auto target = anchors.find(link.anchor);
        if (target == anchors.end())
            continue;
        const int object = m_file.reserve();
        m_annotations.push_back({object,
                                 link.page,
                                 link.rect,
                                 target->second->title,
                                 {},
                                 pdfDestination(m_pages, target->second->page, target->second->y)});
        m_structure.addAnnotation(element, link.page, object);
    }
}

void Writer::writePageObjects(const PdfStructure::Written &structure)
{
    // The annotations are grouped by page, and each page's /Annots lists them in the order they
    // were made.
    std::vector<QByteArray> annotsOfPage(m_pages.objects.size());
    for (const LinkAnnotation &link : m_annotations) {
        // PDF's origin is at the bottom of the page, so the rectangle's screen-unit bottom becomes
        // its lower y through height − bottom × kPointsPerUnit.
        const qreal height = m_pages.heightsPoints[size_t(link.page)];
        // Printed, as PDF/A asks (/F 4).
        QByteArray body =
            "<</Type /Annot /Subtype /Link /Rect " +
            pdfRectangle(link.rect.left() * kPointsPerUnit, height - link.rect.bottom() * kPointsPerUnit,
                         link.rect.right() * kPointsPerUnit, height - link.rect.top() * kPointsPerUnit) +
            " /Border [0 0 0] /F 4 /Contents " + pdfTextString(link.contents);
        if (link.destination.isEmpty())
            body += " /A <</S /URI /URI " + pdfByteString(link.address.toUtf8()) + ">>";
        else
            body += " /Dest " + link.destination;
        // annotationKeys comes from writing the structure tree. It exists only for annotations
        // registered through addAnnotation before writeTo was called.
        const auto key = structure.annotationKeys.find(link.object);
        if (key != structure.annotationKeys.end())
            body += " /StructParent " + QByteArray::number(key->second);
        m_file.object(link.object, body + ">>");
        annotsOfPage[size_t(link.page)] += pdfReference(link.object) + ' ';
    }
    QByteArray kids;
    for (size_t i = 0; i < m_pages.objects.size(); ++i) {
        const QSizeF &sizeMm = m_document.pages[i].sizeMm;
        // Tab order follows the structure (PDF/UA).
        QByteArray body = "<</Type /Page /Parent " + pdfReference(m_pagesRoot) + " /MediaBox " +
                          pdfRectangle(0, 0, sizeMm.width() / kMillimetresPerInch * kPointsPerInch,
                                       m_pages.heightsPoints[i]) +
                          " /Resources " + m_pageResources[i] + " /Contents " + pdfReference(m_contents[i]) +
                          " /Tabs /S";
        if (!annotsOfPage[i].isEmpty())
            body += " /Annots [" + annotsOfPage[i] + ']';
        // A negative key leaves the page without /StructParents.
        if (structure.pageKeys[i] >= 0)
            body += " /StructParents " + QByteArray::number(structure.pageKeys[i]);
        m_file.object(m_pages.objects[i], body + ">>");
        kids += pdfReference(m_pages.objects[i]) + ' ';
    }
    // The kids are listed in page order, and /Count is the number of page objects reserved in the
    // constructor.
    m_file.object(m_pagesRoot, "<</Type /Pages /Kids [" + kids + "] /Count " +
                                   QByteArray::number(qsizetype(m_pages.objects.size())) + ">>");
}

int Writer::writeOutputIntent()
{
    QFile profile(QStringLiteral(":/engine/sRGB.icc"));
    // Without the bundled profile the result is 0, and the catalog is then written without
    // /OutputIntents.
    if (!profile.open(QIODevice::ReadOnly))
        return 0;
    const int icc = m_file.stream(" /N 3", profile.readAll());
    return m_file.object("<</Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) "
                         "/Info (sRGB IEC61966-2.1) /DestOutputProfile " +
                         pdfReference(icc) + ">>");
}

int Writer::writeCatalog(char level, const PdfStructure::Written &structure, int outline, int *info)
{
    // The creator name stands in as title when the document has none. The same title goes into the
    // XMP metadata, the Info dictionary and, through DisplayDocTitle, the viewer's window.
    const QString title = m_document.title.isEmpty() ? m_options.creator : m_document.title;
    PdfMetadata metadata;
    metadata.title = title;
    metadata.author = m_document.author;
    metadata.creator = m_options.creator;
    metadata.pdfaLevel = level;
    metadata.universalAccess = true;
    metadata.language = m_options.language;
    // The metadata stay uncompressed, readable to whatever looks for them.
    const int xmp = m_file.stream("/Type /Metadata /Subtype /XML", pdfXmpMetadata(metadata), false);

    // Creation and modification dates are both taken from metadata.created, so the Info dictionary
    // agrees with the XMP metadata.
    const QByteArray date = pdfByteString(pdfDate(metadata.created));
    QByteArray information = "<</Title " + pdfTextString(title);
    if (!m_document.author.isEmpty())
        information += " /Author " + pdfTextString(m_document.author);
    information += " /Creator " + pdfTextString(m_options.creator) + " /Producer " +
                   pdfTextString(m_options.creator) + " /CreationDate " + date + " /ModDate " + date + ">>";
    *info = m_file.object(information);

    QByteArray catalog =
        "<</Type /Catalog /Pages " + pdfReference(m_pagesRoot) + " /Lang " +
        pdfTextString(m_options.language) +
        " /MarkInfo <</Marked true>> /ViewerPreferences <</DisplayDocTitle true>> /Metadata " +
        pdfReference(xmp) + " /StructTreeRoot " + pdfReference(structure.root);
    // writePdfOutline returns 0 when there is no outline; only with one does the viewer open with
    // it shown.
    if (outline != 0)
        catalog += " /Outlines " + pdfReference(outline) + " /PageMode /UseOutlines";
    if (m_options.pdfA) {
        if (const int intent = writeOutputIntent(); intent != 0)
            catalog += " /OutputIntents [" + pdfReference(intent) + ']';
    }
    return m_file.object(catalog + ">>");
}

PdfWriteOutcome Writer::write(QIODevice &out)
{
    PdfWriteOutcome outcome;
    // Without any font Qt lays text out in boxes that are no font at all,
    // and nothing of the text could go into the file.
    if (!anyFontWithTables()) {
        outcome.error =
            QStringLiteral("es ist keine Schrift installiert, mit der der Text geschrieben werden kann");
        return outcome;
    }
    // The loop stops at the first page whose writing fails.
    for (int index = 0; index < int(m_document.pages.size()) && !m_file.failed(); ++index)
        writePage(index);
    // A failed write (a full disk) ends the pages early: what follows would
    // describe pages that never reached the file, and nothing more can
    // reach it anyway.
    if (m_file.failed()) {
        outcome.error = out.errorString();
        return outcome;
    }
    // Each step here depends on the one before it. The links need every page's elements from
    // writePage. Their annotations must be added before the structure is written. The page
    // dictionaries need the structure's keys.
    addLinks();
    const int outline = writePdfOutline(m_file, m_pages, m_document);
    const PdfStructure::Written structure = m_structure.writeTo(m_file, m_pages.objects);
    writePageObjects(structure);

    // Fonts come after all pages, once every glyph the text used is known. Warnings about them go
    // into the outcome.
    m_fonts.writeTo(m_file, &outcome.warnings);
    m_images.writeTo(m_file);

    // Without PDF/A, pdfaLevel stays 0, and that is what writeCatalog is given.
    if (m_options.pdfA) {
        // Level A promises that all text maps to Unicode; a glyph whose
        // characters are unknown leaves level B.
        outcome.pdfaLevel = m_fonts.glyphsWithoutText() == 0 ? 'A' : 'B';
        if (outcome.pdfaLevel == 'B')
            outcome.warnings.append(QStringLiteral(
                "Ein Text enthält Zeichen, deren Bedeutung die Schrift nicht angibt; die PDF-Datei "
                "entspricht daher PDF/A-2b statt PDF/A-2a."));
    }
    // info receives the Info dictionary's object number, which finish needs for the trailer.
    int info = 0;
    const int catalog = writeCatalog(outcome.pdfaLevel, structure, outline, &info);
    // The file's identifier: made of what makes this file this one.
    QCryptographicHash id(QCryptographicHash::Md5);
    // The current time in milliseconds makes the identifier differ between two writes of the same
    // document.
    id.addData(m_document.title.toUtf8());
    id.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    id.addData(QByteArray::number(qsizetype(m_document.pages.size())));
    // finish can fail as well, for example when the disk fills while the last objects are written,
    // so the file is checked again after it.
    m_file.finish(catalog, info, id.result());
    if (m_file.failed()) {
        outcome.error = out.errorString();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace

// Each call makes its own Writer, so no file state carries over from one write to the next.
PdfWriteOutcome writePdf(const PreparedDocument &document, QIODevice &out, const PdfWriterOptions &options)
{
    Writer writer(document, options, out);
    return writer.write(out);
}

} // namespace engine
