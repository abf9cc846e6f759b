/*
 * Gives each picture a page shows a resource name ("Im1", "Im2", ...) and keeps one Stored entry
 * per name in m_stored, in first-use order, with m_byName mapping a name to its index there. A
 * photo's JPEG bytes go into the file at once, and its Stored entry keeps the object number it
 * got. A decoded picture is kept as an ARGB32 copy and gets an object number only when object() is
 * asked for it. writeTo later writes those copies and drops them.
 */
#include "engine/pdf/pdfimages.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"

namespace engine {
namespace {

// The entries of an image's dictionary.
QByteArray imageEntries(const QSize &size, const char *colorSpace)
{
    return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) + " /Height " +
           QByteArray::number(size.height()) + " /BitsPerComponent 8 /ColorSpace " + colorSpace;
}

// Packs pixels row by row with no padding: one byte per pixel (its alpha) when alpha is set,
// otherwise three (red, green, blue), so a 2×3 image gives 6 or 18 bytes. Each scan line is read
// as QRgb, so the image must have 32 bits per pixel, which image() ensures by converting to
// ARGB32.
QByteArray rowsOf(const QImage &image, bool alpha)
{
    QByteArray bytes;
    const int width = image.width();
    bytes.reserve(qsizetype(width) * image.height() * (alpha ? 1 : 3));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (alpha) {
                bytes += char(qAlpha(line[x]));
            } else {
                bytes += char(qRed(line[x]));
                bytes += char(qGreen(line[x]));
                bytes += char(qBlue(line[x]));
            }
        }
    }
    return bytes;
}

} // namespace

QByteArray PdfImages::nextName()
{
    // Counts on from the entries already stored, so with two stored the next is "Im3"; callers
    // take the name before pushing the new entry.
    return "Im" + QByteArray::number(qsizetype(m_stored.size()) + 1);
}

QByteArray PdfImages::photo(const std::tuple<quintptr, int, int> &key, JpegPhoto photo, PdfFile &file)
{
    // A key met before returns the first name, so the file holds that photo once.
    const auto found = m_photos.find(key);
    if (found != m_photos.end())
        return found->second;
    const QByteArray name = nextName();
    const QByteArray entries =
        imageEntries(photo.size, photo.grey ? "/DeviceGray" : "/DeviceRGB") + " /Filter /DCTDecode";
    // Read (or reduced) here, where first shown, and written while the
    // next pages are painted: no photo is held longer.
    const int object = file.stream(entries, jpegPhotoBytes(photo), false);
    // The nonzero object makes object() return it without reserving, and the null image makes
    // writeTo skip this entry.
    m_byName.insert(name, m_stored.size());
    m_stored.push_back({name, object, {}, false});
    m_photos.emplace(key, name);
    return name;
}

QByteArray PdfImages::image(const QImage &image)
{
    // cacheKey is shared by copies of the same QImage data, so those reuse one name.
    const auto found = m_images.constFind(image.cacheKey());
    if (found != m_images.constEnd())
        return *found;
    const QByteArray name = nextName();
    // Unpremultiplied: a PDF's soft mask is applied to the plain colours.
    m_byName.insert(name, m_stored.size());
    // alpha is taken from the original, because the ARGB32 copy always has an alpha channel;
    // object 0 means it is numbered only when asked.
    m_stored.push_back({name, 0, image.convertToFormat(QImage::Format_ARGB32), image.hasAlphaChannel()});
    m_images.insert(image.cacheKey(), name);
    return name;
}

int PdfImages::object(const QByteArray &name, PdfFile &file)
{
    Stored &stored = m_stored[m_byName.value(name)];
    // Zero means not yet numbered: reserving lets a page refer to the object before writeTo writes
    // it.
    if (stored.object == 0)
        stored.object = file.reserve();
    return stored.object;
}

void PdfImages::writeTo(PdfFile &file)
{
    for (Stored &stored : m_stored) {
        if (stored.image.isNull())
            continue; // a photo, or a picture no page showed
        QByteArray entries = imageEntries(stored.image.size(), "/DeviceRGB");
        if (stored.alpha)
            entries += " /SMask " + pdfReference(file.stream(imageEntries(stored.image.size(), "/DeviceGray"),
                                                             rowsOf(stored.image, true)));
        // Uses the number reserved when a page asked, or reserves one now.
        file.stream(object(stored.name, file), entries, rowsOf(stored.image, false));
        // Frees the pixels once written, which also makes a later writeTo skip this entry.
        stored.image = QImage();
    }
}

} // namespace engine
