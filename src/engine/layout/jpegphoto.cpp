#include "engine/layout/jpegphoto.h"

#include "engine/decodermessages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace engine {
namespace {

// The bytes a file is read in when only its start or its end matters.
constexpr qint64 kFirstRead = 16 * 1024;

int bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return (uchar(bytes.at(at)) << 8) | uchar(bytes.at(at + 1));
}

bool isFrameHeader(uchar marker)
{
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool storableAsItIs(const JpegHeader &header)
{
    // CMYK JPEGs differ in whether their values are inverted (Adobe's
    // marker), which readers guess differently; 12-bit samples are not
    // allowed in PDF. Both are decoded and stored again.
    return header.precision == 8 && (header.components == 1 || header.components == 3);
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(qBound(1, quality, 100));
    if (!writer.write(image))
        return {};
    return bytes;
}

// The header of the picture's bytes: as the pages were prepared while its
// file keeps its size (the bytes written are checked again, see
// jpegPhotoBytes), otherwise read from the start of the file. The frame
// header follows the metadata (EXIF with its thumbnail, colour profiles):
// mostly within the first few kilobytes, with a camera's thumbnail within
// 64 KB, so the bytes are read in growing steps.
std::optional<JpegHeader> headerOf(const PictureBytes &bytes)
{
    if (bytes.jpegHeader() && QFileInfo(bytes.path()).size() == bytes.size())
        return bytes.jpegHeader();
    for (qint64 limit = 16 * 1024;; limit *= 8) {
        std::optional<JpegHeader> header = readJpegHeader(bytes.read(limit));
        if (header || limit >= bytes.size())
            return header;
    }
}

} // namespace

namespace {

// Walks the markers of JPEG bytes from the start of image up to the first
// scan: visit(marker, offset, length) for every marker with a length, which
// returns false to stop. The offset of the first scan's marker, or -1 when
// the bytes are no JPEG, a marker is broken or visit stopped first.
template <typename Visit>
qsizetype walkJpegMarkers(const QByteArray &bytes, Visit visit)
{
    if (bytes.size() < 4 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xD8)
        return -1;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (uchar(bytes.at(at)) != 0xFF)
            return -1;
        const uchar marker = uchar(bytes.at(at + 1));
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xDA)
            return at;
        if (marker == 0xD9) // image end before any scan
            return -1;
        const int length = bigEndian16(bytes, at + 2);
        if (length < 2 || !visit(marker, at, length))
            return -1;
        at += 2 + length;
    }
    return -1;
}

} // namespace

namespace {

// The frame header of a frame header segment at of bytes (its marker).
std::optional<JpegHeader> frameHeaderAt(const QByteArray &bytes, qsizetype at, int length)
{
    if (at + 10 > bytes.size() || length < 8)
        return std::nullopt;
    JpegHeader header;
    header.precision = uchar(bytes.at(at + 4));
    header.size = QSize(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
    header.components = uchar(bytes.at(at + 9));
    if (header.size.isEmpty())
        return std::nullopt;
    return header;
}

// The orientation an APP1 segment's EXIF data gives (its marker at of
// bytes): the first orientation entry of its first ten image directories,
// which may only lead forwards, as Qt's JPEG reader takes it; 1 for none
// or one out of range.
int exifOrientation(const QByteArray &bytes, qsizetype at, int length)
{
    const qsizetype start = at + 4; // after the marker and the length
    const qsizetype end = std::min<qsizetype>(at + 2 + length, bytes.size());
    constexpr qsizetype tiff = 6; // "Exif\0\0"
    if (end - start < tiff + 8 || QByteArrayView(bytes).sliced(start, tiff) != QByteArrayView("Exif\0\0", 6))
        return 1;
    const qsizetype base = start + tiff;
    const bool little = bytes.at(base) == 'I' && bytes.at(base + 1) == 'I';
    if (!little && !(bytes.at(base) == 'M' && bytes.at(base + 1) == 'M'))
        return 1;
    const auto read = [&](qsizetype offset, int size) -> std::optional<quint32> {
        if (offset < 0 || base + offset + size > end)
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < size; ++i) {
            const quint32 byte = uchar(bytes.at(base + offset + (little ? size - 1 - i : i)));
            value = value << 8 | byte;
        }
        return value;
    };
    if (read(2, 2) != 0x2A)
        return 1;
    std::optional<quint32> directory = read(4, 4);
    qsizetype after = 8; // a directory may not lie before the end of the one read last
    for (int n = 0; n < 10 && directory && *directory != 0; ++n) {
        if (qsizetype(*directory) < after)
            return 1;
        const std::optional<quint32> entries = read(*directory, 2);
        if (!entries)
            return 1;
        qsizetype entry = *directory + 2;
        for (quint32 i = 0; i < *entries; ++i, entry += 12) {
            const std::optional<quint32> tag = read(entry, 2);
            if (!tag)
                return 1;
            if (*tag != 0x0112)
                continue;
            const std::optional<quint32> value = read(entry + 8, 2);
            const bool valid =
                read(entry + 2, 2) == 3 && read(entry + 4, 4) == 1 && value && *value >= 1 && *value <= 8;
            return valid ? int(*value) : 1;
        }
        after = entry + 4;
        directory = read(entry, 4);
    }
    return 1;
}

} // namespace

std::optional<JpegHeader> readJpegHeader(const QByteArray &bytes)
{
    std::optional<JpegHeader> found;
    walkJpegMarkers(bytes, [&](uchar marker, qsizetype at, int length) {
        if (!isFrameHeader(marker))
            return true;
        found = frameHeaderAt(bytes, at, length);
        return false;
    });
    return found;
}

bool isCompleteJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return isCompleteJpeg(buffer);
}

JpegInspection inspectJpeg(QIODevice &file)
{
    JpegInspection inspection;
    // The header segments before the first scan are read in growing steps
    // (a camera's preview and metadata can take some hundred kilobytes).
    const qint64 size = file.size();
    qsizetype scan = -1;
    bool framed = false;
    bool app1Seen = false;
    for (qint64 limit = kFirstRead; scan < 0; limit *= 8) {
        if (file.pos() != 0 && !file.seek(0))
            return inspection;
        const QByteArray head = file.read(std::min(limit, size));
        inspection = {};
        inspection.jpeg = head.startsWith("\xFF\xD8\xFF");
        if (!inspection.jpeg)
            return inspection;
        framed = app1Seen = false;
        scan = walkJpegMarkers(head, [&](uchar marker, qsizetype at, int length) {
            if (isFrameHeader(marker) && !framed) {
                framed = true;
                inspection.header = frameHeaderAt(head, at, length);
            }
            if (marker == 0xE1 && !app1Seen) {
                app1Seen = true;
                inspection.orientation = exifOrientation(head, at, length);
            }
            return true;
        });
        if (head.size() >= size)
            break;
    }
    if (!framed || scan < 0)
        return inspection;
    // Scan data never holds FF D9 (an FF there is followed by 00 or a
    // restart marker), so the end marker after the first scan is the
    // image's own end and not that of a preview inside a header segment.
    // Bytes after it (some cameras append their own) do no harm. It is
    // looked for from the end of the file backwards: a sound photo is not
    // read through for it.
    for (qint64 end = size; end > scan + 1;) {
        const qint64 from = std::max<qint64>(scan + 1, end - kFirstRead);
        if (!file.seek(from))
            return inspection;
        // One byte more, so that a marker across two steps is found.
        const QByteArray part = file.read(std::min(end + 1, size) - from);
        if (part.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) >= 0) {
            inspection.complete = true;
            return inspection;
        }
        end = from;
    }
    return inspection;
}

bool isCompleteJpeg(QIODevice &file)
{
    return inspectJpeg(file).complete;
}

std::optional<JpegPhoto> preparedPhotoAsJpeg(const PreparedPicture &picture, int quality)
{
    if (!picture.encoded)
        return std::nullopt;
    const std::optional<JpegHeader> header = headerOf(*picture.encoded);
    if (!header)
        return std::nullopt;
    JpegPhoto photo;
    photo.source = picture.encoded;
    photo.size = picture.pixelSize.isValid() ? picture.pixelSize : header->size;
    photo.grey = header->components == 1;
    photo.passedThrough = photo.size == header->size && storableAsItIs(*header);
    photo.quality = quality;
    return photo;
}

QByteArray jpegPhotoBytes(const JpegPhoto &photo)
{
    const QByteArray bytes = photo.source ? photo.source->read() : QByteArray();
    if (photo.passedThrough) {
        const std::optional<JpegHeader> header = readJpegHeader(bytes);
        if (header && header->size == photo.size && storableAsItIs(*header) &&
            (header->components == 1) == photo.grey)
            return bytes;
    }
    QImage image;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    DecoderMessageCapture quiet; // a file changed since it was checked: grey, not English
    QImageReader reader(&buffer);
    reader.setScaledSize(photo.size);
    image = reader.read();
    if (image.size() != photo.size) {
        image = QImage(photo.size, QImage::Format_RGB32);
        image.fill(QColor(190, 190, 190));
    }
    image = image.convertToFormat(photo.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    return encodeJpeg(image, photo.quality);
}

} // namespace engine
