/*
 * Rewrites the PDF that Qt produced, using libqpdf, before it reaches the output device. Images
 * marked by photoStandIn are replaced by JPEG photo streams, ligature entries in fonts' ToUnicode
 * maps are spelled out, and an outline, link annotations and document properties are added from
 * the prepared document. finishPdf runs these passes in that order on one in-memory QPDF, then
 * streams the result to the device through a Pl_Function sink. Positions from the prepared
 * document are in screen units measured down from the page top; they become PDF points measured up
 * from the page bottom.
 */
#include "engine/paint/pdffinishing.h"

#include "engine/paint/pdfligatures.h"
#include "engine/units.h"

#include <QIODevice>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <map>
#include <stdexcept>

namespace engine {
namespace {

// The first two pixels of a stand-in; the third holds the photo's number.
constexpr std::array<uchar, 6> kStandInMark = {0x42, 0x72, 0x58, 0x74, 0x4A, 0x50};
constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;

// Matches only an image of exactly 3×1 pixels whose decoded data is 9 bytes, with the first six
// equal to kStandInMark. The last three bytes give the index, high byte first: bytes 0, 1, 2 give
// 258.
std::optional<int> standInIndex(QPDFObjectHandle image)
{
    QPDFObjectHandle dict = image.getDict();
    if (!dict.getKey("/Width").isInteger() || dict.getKey("/Width").getIntValue() != 3 ||
        !dict.getKey("/Height").isInteger() || dict.getKey("/Height").getIntValue() != 1)
        return std::nullopt;
    // The data is decoded through the generalized filters, so the pixel bytes are compared rather
    // than the compressed ones.
    const std::shared_ptr<Buffer> data = image.getStreamData(qpdf_dl_generalized);
    if (!data || data->getSize() != 9)
        return std::nullopt;
    const unsigned char *bytes = data->getBuffer();
    if (!std::equal(kStandInMark.begin(), kStandInMark.end(), bytes))
        return std::nullopt;
    return (bytes[6] << 16) | (bytes[7] << 8) | bytes[8];
}

// The dictionary is rewritten to describe the JPEG data. /SMask and /Decode are removed so that no
// mask or value mapping from the marked image is applied to the photo.
void putPhoto(QPDFObjectHandle image, const JpegPhoto &photo)
{
    QPDFObjectHandle dict = image.getDict();
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(photo.size.width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(photo.size.height()));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(photo.grey ? "/DeviceGray" : "/DeviceRGB"));
    dict.removeKey("/SMask");
    dict.removeKey("/Decode");
    // Read (or reduced) while the file is written, one photo at a time, so
    // that no photo is held in memory before or after.
    image.replaceStreamData(
        [photo](Pipeline *pipeline) {
            const QByteArray bytes = jpegPhotoBytes(photo);
            pipeline->write(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
            pipeline->finish();
        },
        QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
}

void replaceStandIns(QPDF &pdf, const std::vector<JpegPhoto> &photos)
{
    // With no photos, nothing can be replaced, so the walk over every object is skipped.
    if (photos.empty())
        return;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isStream() || !object.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            continue;
        const std::optional<int> index = standInIndex(object);
        // An index beyond the photo list leaves the image as it is.
        if (index && *index < int(photos.size()))
            putPhoto(object, photos[size_t(*index)]);
    }
}

// Fonts' ToUnicode maps name the letters of ligature glyphs (see pdfligatures.h).
void spellOutLigatures(QPDF &pdf)
{
    // Only maps whose text changed are replaced. They are stored without a filter, and finishPdf
    // does not compress streams, so they stay uncompressed in the file.
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isDictionary() || !object.getKey("/Type").isNameAndEquals("/Font"))
            continue;
        QPDFObjectHandle map = object.getKey("/ToUnicode");
        if (!map.isStream())
            continue;
        const std::shared_ptr<Buffer> data = map.getStreamData(qpdf_dl_generalized);
        if (!data)
            continue;
        const QByteArray cmap(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
        const QByteArray mended = engine::spellOutLigatures(cmap);
        if (mended != cmap)
            map.replaceStreamData(mended.toStdString(), QPDFObjectHandle::newNull(),
                                  QPDFObjectHandle::newNull());
    }
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Reads /MediaBox from the page dictionary itself; when that is not a rectangle, 842 is used.
qreal pageHeightPoints(QPDFObjectHandle page)
{
    QPDFObjectHandle box = page.getKey("/MediaBox");
    if (box.isRectangle())
        return box.getArrayAsRectangle().ury;
    return 842;
}

// Builds [page /XYZ null top null], where the nulls keep the viewer's left position and zoom. With
// a page height of 842 and y equal to 100 points, top is 742.
QPDFObjectHandle destination(QPDFObjectHandle page, qreal yUnits)
{
    const qreal top = pageHeightPoints(page) - yUnits * kPointsPerUnit;
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newNull(),
                                       QPDFObjectHandle::newReal(top, 2), QPDFObjectHandle::newNull()});
}

// The outline: one entry per anchor, nested by level under the nearest
// entry before it with a smaller level.
void addOutline(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages, const PreparedDocument &document)
{
    struct Node {
        QPDFObjectHandle item;
        int level;
        QPDFObjectHandle last; // last child so far
        int children = 0;
    };
    QPDFObjectHandle root = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    // open is the stack of entries that can still receive children. It starts with the root at
    // level -1, so an anchor of any level fits under it.
    std::vector<Node> open{{root, -1, QPDFObjectHandle(), 0}};
    std::vector<Node> closed;
    auto close = [&open, &closed] {
        closed.push_back(open.back());
        open.pop_back();
    };
    int entries = 0;
    for (const PreparedAnchor &anchor : document.anchors) {
        if (anchor.page < 0 || anchor.page >= int(pages.size()))
            continue;
        // Closes entries at the anchor's level or deeper. Example: with levels -1, 0, 1 open, an
        // anchor of level 1 closes the level-1 entry and becomes its sibling under the level-0
        // entry. The root is never closed here.
        while (open.size() > 1 && open.back().level >= anchor.level)
            close();
        Node &parent = open.back();
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(anchor.title)));
        item.replaceKey("/Parent", parent.item);
        item.replaceKey("/Dest", destination(pages[size_t(anchor.page)], anchor.y));
        // The first child is linked from the parent's /First; each later child is chained to the
        // one before it through /Next and /Prev.
        if (parent.children == 0) {
            parent.item.replaceKey("/First", item);
        } else {
            parent.last.replaceKey("/Next", item);
            item.replaceKey("/Prev", parent.last);
        }
        parent.last = item;
        ++parent.children;
        ++entries;
        open.push_back({item, anchor.level, QPDFObjectHandle(), 0});
    }
    // With no entries, the catalog gets no outline, and the empty root object is left
    // unreferenced.
    if (entries == 0)
        return;
    // Everything still open, the root included, moves to closed, where each node has its final
    // child count.
    while (!open.empty())
        close();
    for (Node &node : closed) {
        if (node.children == 0)
            continue;
        node.item.replaceKey("/Last", node.last);
        // Entries start folded: the reader sees the top level (title page,
        // index, categories) and unfolds what it needs. The root counts
        // the entries it shows.
        const int count = node.level < 0 ? node.children : -node.children;
        node.item.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    }
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

void addLinks(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages, const PreparedDocument &document)
{
    // emplace keeps the first anchor of a name, so a link to a duplicated name goes to its first
    // occurrence on an existing page.
    std::map<QString, const PreparedAnchor *> anchors;
    for (const PreparedAnchor &anchor : document.anchors)
        if (anchor.page >= 0 && anchor.page < int(pages.size()))
            anchors.emplace(anchor.name, &anchor);
    for (const PreparedLink &link : document.links) {
        const auto target = anchors.find(link.anchor);
        if (target == anchors.end() || link.page < 0 || link.page >= int(pages.size()))
            continue;
        QPDFObjectHandle page = pages[size_t(link.page)];
        const qreal height = pageHeightPoints(page);
        QPDFObjectHandle annotation = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
        // PDF rectangles are measured from the bottom, so the link's bottom edge gives the lower y
        // and its top edge the upper y.
        annotation.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                           link.rect.left() * kPointsPerUnit,
                                           height - link.rect.bottom() * kPointsPerUnit,
                                           link.rect.right() * kPointsPerUnit,
                                           height - link.rect.top() * kPointsPerUnit)));
        // A zero border width keeps the link invisible on the page.
        annotation.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
        annotation.replaceKey("/Dest", destination(pages[size_t(target->second->page)], target->second->y));
        // A page without /Annots gets a new array before the link is appended.
        if (!page.getKey("/Annots").isArray())
            page.replaceKey("/Annots", QPDFObjectHandle::newArray());
        page.getKey("/Annots").appendItem(annotation);
    }
}

void setProperties(QPDF &pdf, const PreparedDocument &document)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // A trailer without an /Info dictionary gets a new one. An empty title or author leaves any
    // existing entry as it is.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    if (!document.title.isEmpty())
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(document.title)));
    if (!document.author.isEmpty())
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(utf8(document.author)));
}

} // namespace

QImage photoStandIn(int index)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(kStandInMark[0], kStandInMark[1], kStandInMark[2]));
    image.setPixel(1, 0, qRgb(kStandInMark[3], kStandInMark[4], kStandInMark[5]));
    // Only the low 24 bits of index fit in the third pixel, matching the three bytes that
    // standInIndex reads back.
    image.setPixel(2, 0, qRgb((index >> 16) & 0xFF, (index >> 8) & 0xFF, index & 0xFF));
    return image;
}

bool finishPdf(const QByteArray &qtPdf, const std::vector<JpegPhoto> &photos, const PreparedDocument &document,
               QIODevice &out, QString *error)
{
    bool writeFailed = false;
    try {
        QPDF pdf;
        // Warnings are suppressed; only exceptions end the finishing.
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("Qt", qtPdf.constData(), size_t(qtPdf.size()));
        replaceStandIns(pdf, photos);
        spellOutLigatures(pdf);
        // The page list is read once and shared by the outline and link passes, so both resolve
        // anchor.page to the same objects.
        const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
        addOutline(pdf, pages, document);
        addLinks(pdf, pages, document);
        setProperties(pdf, document);

        // A short write sets writeFailed and throws to stop QPDFWriter. The flag lets the handler
        // below tell a device error from a parsing error.
        Pl_Function sink("file", nullptr, [&out, &writeFailed](const unsigned char *data, size_t length) {
            if (out.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length)) {
                writeFailed = true;
                throw std::runtime_error("write");
            }
        });
        QPDFWriter writer(pdf);
        // Qt compressed its streams and the photos are JPEG already: every
        // stream is copied as it is, nothing is decoded or compressed again.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        // Nothing is buffered here; every byte the writer produces goes straight to `out`.
        writer.setOutputPipeline(&sink);
        writer.write();
    } catch (const std::exception &exception) {
        // A failed write names its own cause to the file's owner; anything
        // else is a PDF that Qt wrote and libqpdf could not read.
        if (error)
            *error = writeFailed ? out.errorString()
                                 : QStringLiteral("das PDF konnte nicht fertiggestellt werden (%1)")
                                       .arg(QString::fromStdString(exception.what()));
        // On failure, `out` may already hold part of the file. The error is filled in only when a
        // pointer was given.
        return false;
    }
    return true;
}

} // namespace engine
