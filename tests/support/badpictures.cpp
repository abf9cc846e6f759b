#include "support/badpictures.h"

#include <QBuffer>
#include <QImage>

namespace testsupport {
namespace {

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    return image;
}

QByteArray encodedAs(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

quint32 crc32Of(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

quint32 get32(const QByteArray &bytes, qsizetype at)
{
    return (quint32(uchar(bytes[at])) << 24) | (quint32(uchar(bytes[at + 1])) << 16) |
           (quint32(uchar(bytes[at + 2])) << 8) | quint32(uchar(bytes[at + 3]));
}

// The PNG with the checksum of its first image data chunk spoilt.
QByteArray withBadImageChecksum(QByteArray png)
{
    const qsizetype type = png.indexOf("IDAT");
    const qsizetype crcAt = type + 4 + get32(png, type - 4);
    png[crcAt] = char(png[crcAt] ^ 0xFF);
    return png;
}

// The PNG whose header (with a correct checksum) claims another size: its
// image data is far too short for it.
QByteArray claimingSize(QByteArray png, quint32 width, quint32 height)
{
    put32(png, 16, width);
    put32(png, 20, height);
    put32(png, 29, crc32Of(QByteArrayView(png).sliced(12, 17)));
    return png;
}

// The JPEG with its frame header turned into one of 12-bit samples.
QByteArray twelveBit(QByteArray jpeg)
{
    const qsizetype frame = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    jpeg[frame + 1] = char(0xC1);
    jpeg[frame + 4] = 12;
    return jpeg;
}

// The JPEG with bytes in the middle of its scan spoilt; it still ends with
// its end marker.
QByteArray withBrokenScan(QByteArray jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype from = scan + (jpeg.size() - scan) / 2;
    for (qsizetype i = from; i < from + 40; ++i)
        if (uchar(jpeg[i]) != 0xFF && uchar(jpeg[i] ^ 0x5A) != 0xFF)
            jpeg[i] = char(jpeg[i] ^ 0x5A);
    return jpeg;
}

QByteArray metafile()
{
    // A placeable WMF: its key, then the plain header (type 1, size 9, version 3).
    return QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(18, '\0') +
           QByteArray("\x01\x00\x09\x00\x00\x03", 6) + QByteArray(40, '\0');
}

QByteArray enhancedMetafile()
{
    // EMR_HEADER (record 1), its size, bounds and frame, then the signature " EMF".
    QByteArray emf = QByteArray("\x01\x00\x00\x00\x6C\x00\x00\x00", 8) + QByteArray(32, '\0') + " EMF";
    return emf + QByteArray(108 - emf.size(), '\0');
}

} // namespace

std::vector<BadPicture> badPictures()
{
    const char *kDamaged = "ist beschädigt (ihre Bilddaten lassen sich nicht vollständig lesen)";
    const QImage image = gradient(320, 240);
    const QByteArray png = encodedAs(image, "PNG");
    const QByteArray jpeg = encodedAs(image, "JPG");
    return {
        {"pruefsumme.png", withBadImageChecksum(png), engine::PictureProblem::Damaged, kDamaged},
        {"riesig-kurz.png", claimingSize(png, 30000, 30000), engine::PictureProblem::Damaged, kDamaged},
        {"zwoelf-bit.jpg", twelveBit(jpeg), engine::PictureProblem::UnsupportedFormat,
         "ist ein JPEG mit 12 Bit je Farbwert; dieses Format wird nicht unterstützt"},
        {"gestoert.jpg", withBrokenScan(jpeg), engine::PictureProblem::Damaged, kDamaged},
        {"halb-mit-ende.jpg", jpeg.left(jpeg.size() / 2) + QByteArray("\xFF\xD9", 2),
         engine::PictureProblem::Damaged, kDamaged},
        {"grafik.wmf", metafile(), engine::PictureProblem::UnsupportedFormat,
         "ist eine Windows-Metadatei (WMF); dieses Format wird nicht unterstützt"},
        {"grafik.emf", enhancedMetafile(), engine::PictureProblem::UnsupportedFormat,
         "ist eine erweiterte Windows-Metadatei (EMF); dieses Format wird nicht unterstützt"},
    };
}

const std::vector<const char *> &englishDecoderWords()
{
    static const std::vector<const char *> words{"libpng",           "Corrupt JPEG", "Premature end",
                                                 "Unsupported JPEG", "QPainter",     "QImage",
                                                 "extraneous bytes"};
    return words;
}

} // namespace testsupport
