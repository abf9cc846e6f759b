#include "engine/layout/picturecache.h"

#include "engine/decodermessages.h"
#include "engine/layout/jpegphoto.h"
#include "engine/layout/pictureformats.h"
#include "engine/layout/pngcheck.h"
#include "engine/template/templatemodel.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace engine {
namespace {

// How far above the resolution limit a picture may be before it is reduced.
constexpr qreal kReductionThreshold = 1.5;

// Quality of pictures that had to be reduced; high enough that the
// reduction, not the compression, decides what is lost.
constexpr int kJpegQuality = 95;

std::shared_ptr<const PictureBytes> encode(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Transparency needs PNG; everything else is a photo or close to one.
    QImageWriter writer(&buffer, image.hasAlphaChannel() ? "png" : "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return nullptr;
    return PictureBytes::inMemory(std::move(bytes));
}

// Bytes a decoded pixel takes, as the decoders count it against their limit.
constexpr qint64 kDecodedBytesPerPixel = 4;

// The problem of a PNG file's data: checked whole before any decoder sees
// it (libpng itself would print its complaint to standard error and give
// nothing), without decoding its pixels (see pngcheck.h).
PictureProblem pngProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PictureProblem::NotAPicture;
    switch (checkPng(file)) {
    case PngCheck::Sound:
        return PictureProblem::None;
    case PngCheck::NotPng:
        return PictureProblem::NotAPicture;
    case PngCheck::Incomplete:
        return PictureProblem::Incomplete;
    case PngCheck::Damaged:
        break;
    }
    return PictureProblem::Damaged;
}

// Whether a JPEG file's scans decode whole: every byte of them is read as
// the decoder reads it, at the smallest size it decodes to (an eighth: the
// scans are read through all the same, the pixels hardly computed). A photo
// whose scan data is broken but still ends with the end marker, or half a
// photo with one appended, decodes with grey where the data fails: libjpeg
// says so, and only on standard error.
bool jpegDecodesWhole(const QString &path, const QSize &size)
{
    DecoderMessageCapture capture;
    QImageReader reader(path, "jpeg");
    reader.setAutoTransform(false);
    reader.setScaledSize(QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
    return !reader.read().isNull() && !capture.sawDamage();
}

// Whether a picture of another format fails to decode whole at wanted.
bool damagedWhenRead(const QString &path, const QSize &wanted)
{
    DecoderMessageCapture capture;
    QImageReader reader(path);
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(wanted);
    return reader.read().isNull() || capture.sawDamage();
}

bool isCompleteJpegFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isCompleteJpeg(file);
}

// The pixels a decoder holds at once to give a picture of fullSize at
// wanted. Qt's JPEG decoder reduces while decoding, in eighths of the full
// size, and reduces the rest afterwards; other decoders that take a size
// to read at produce that size; the others decode the whole picture.
QSize decodedSize(const QSize &fullSize, const QSize &wanted, const QByteArray &format, bool readsScaled)
{
    if (wanted == fullSize || !readsScaled)
        return fullSize;
    if (format != "jpeg")
        return wanted;
    for (int eighths = 1; eighths < 8; ++eighths) {
        const QSize step((fullSize.width() * eighths + 7) / 8, (fullSize.height() * eighths + 7) / 8);
        if (step.width() >= wanted.width() && step.height() >= wanted.height())
            return step;
    }
    return fullSize;
}

bool withinDecodingLimit(const QSize &pixels)
{
    const int limitMb = QImageReader::allocationLimit();
    return limitMb <= 0 ||
           qint64(pixels.width()) * pixels.height() * kDecodedBytesPerPixel <= qint64(limitMb) * 1024 * 1024;
}

PictureCache::Picture refused(PictureProblem problem)
{
    return {nullptr, QSize(), problem};
}

// A JPEG file placed as it is, from what its header says; nullopt when it
// is no JPEG or must be decoded to be placed (turned by its orientation,
// or with a frame header Qt reads but this does not).
std::optional<PictureCache::Picture> placedJpeg(const QFileInfo &info, const QSizeF &placedUnits, int maxDpi)
{
    // Unbuffered: the few reads at its start and end go straight to the
    // file, without a buffer filled for each photo.
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const JpegInspection jpeg = inspectJpeg(file);
    if (!jpeg.jpeg)
        return std::nullopt;
    if (!jpeg.complete)
        return refused(PictureProblem::Incomplete);
    // Qt's JPEG decoder reads 8-bit samples only.
    if (jpeg.header && jpeg.header->precision != 8)
        return refused(PictureProblem::UnsupportedFormat);
    if (!jpeg.header || jpeg.orientation != 1)
        return std::nullopt;
    const QSize size = jpeg.header->size;
    const QSize wanted = downsampledSize(size, placedUnits, maxDpi);
    if (!withinDecodingLimit(decodedSize(size, wanted, "jpeg", true)))
        return refused(PictureProblem::TooLarge);
    if (!jpegDecodesWhole(info.absoluteFilePath(), size))
        return refused(PictureProblem::Damaged);
    return PictureCache::Picture{PictureBytes::inFile(info.absoluteFilePath(), info.size(), jpeg.header),
                                 wanted};
}

PictureCache::Picture readPicture(const QFileInfo &info, const QSizeF &placedUnits, int maxDpi)
{
    // Photos, the most of a report's pictures, are looked at with one
    // opening of their file, from their header and end.
    if (std::optional<PictureCache::Picture> jpeg = placedJpeg(info, placedUnits, maxDpi))
        return *jpeg;
    // Only the header is decoded here (size, orientation); the bytes are read
    // when an output stores them.
    const QString path = info.absoluteFilePath();
    // A PNG is checked before a decoder reads even its header.
    if (const PictureProblem png = pngProblem(path); png != PictureProblem::NotAPicture) {
        if (png != PictureProblem::None)
            return refused(png);
    }
    DecoderMessageCapture capture;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return refused(unsupportedPictureKindOfFile(path).isEmpty() ? PictureProblem::NotAPicture
                                                                    : PictureProblem::UnsupportedFormat);
    const QByteArray format = reader.format();
    if (format == "jpeg" && !isCompleteJpegFile(path))
        return refused(PictureProblem::Incomplete);
    const QSize size = reader.size();
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    // The size is that of the file, before turning: so is the frame then.
    const bool across = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize wanted = downsampledSize(size, across ? placedUnits.transposed() : placedUnits, maxDpi);
    if (size.isValid() && !withinDecodingLimit(decodedSize(
                              size, wanted, format, reader.supportsOption(QImageIOHandler::ScaledSize))))
        return refused(PictureProblem::TooLarge);
    if (size.isValid() && !turned) {
        // A JPEG this far is one whose frame header only Qt reads; formats
        // other than JPEG and PNG are rare here and decoded once to be sure.
        if (format == "jpeg" ? !jpegDecodesWhole(path, size)
                             : format != "png" && damagedWhenRead(path, wanted))
            return refused(PictureProblem::Damaged);
        return {PictureBytes::inFile(path, info.size()), wanted};
    }

    // No size in the header, or a photo taken sideways: decode, turn,
    // reduce and keep the result instead.
    if (size.isValid() && wanted != size)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull() || capture.sawDamage())
        return refused(PictureProblem::Damaged);
    const QSize kept = downsampledSize(image.size(), placedUnits, maxDpi);
    if (kept != image.size())
        image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::shared_ptr<const PictureBytes> bytes = encode(image);
    if (!bytes)
        return refused(PictureProblem::NotAPicture);
    return {bytes, image.size()};
}

} // namespace

QSize downsampledSize(const QSize &imageSize, const QSizeF &placedUnits, int dpi)
{
    if (imageSize.isEmpty() || placedUnits.isEmpty() || dpi <= 0)
        return imageSize;
    const QSizeF limit(placedUnits.width() / kScreenUnitsPerInch * dpi,
                       placedUnits.height() / kScreenUnitsPerInch * dpi);
    // The picture is shown fitted into its frame: the tighter side decides.
    const qreal scale = std::min(limit.width() / imageSize.width(), limit.height() / imageSize.height());
    // A picture only a little above the limit is kept as it is: reducing it
    // would cost a decoding and, for a photo, a second JPEG generation, for
    // few bytes saved. Print workflows draw the line at 1.5 times the limit.
    if (scale * kReductionThreshold >= 1)
        return imageSize;
    return QSize(qMax(1, qRound(imageSize.width() * scale)), qMax(1, qRound(imageSize.height() * scale)));
}

void PictureCache::setMaxDpi(int dpi)
{
    if (dpi != m_maxDpi)
        m_pictures.clear();
    m_maxDpi = dpi;
}

PictureCache::Picture PictureCache::load(const QString &path, const QSizeF &placedUnits)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(info.exists() ? PictureProblem::NotAPicture : PictureProblem::Missing);
    const QString key = QStringLiteral("%1|%2|%3x%4")
                            .arg(info.absoluteFilePath())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(placedUnits.width())
                            .arg(placedUnits.height());
    const auto cached = m_pictures.constFind(key);
    if (cached != m_pictures.constEnd())
        return *cached;
    const Picture picture = readPicture(info, placedUnits, m_maxDpi);
    m_pictures.insert(key, picture);
    return picture;
}

void recheckPictures(PreparedDocument &document, int maxDpi)
{
    PictureCache cache(maxDpi);
    const auto recheck = [&cache](PreparedItem &item) {
        PreparedPicture &picture = item.picture;
        if (item.kind != PreparedItem::Kind::Picture || picture.problem != PictureProblem::None ||
            picture.sourcePath.isEmpty() || (picture.encoded && !picture.encoded->isFile()) ||
            !picture.image.isNull())
            return;
        const PictureCache::Picture now = cache.load(picture.sourcePath, item.rect.size());
        picture.problem = now.problem;
        picture.encoded = now.bytes;
        picture.pixelSize = now.pixelSize;
    };
    for (PreparedPage &page : document.pages) {
        for (PreparedItem &item : page.items)
            recheck(item);
        for (PreparedItem &item : page.footer)
            recheck(item);
    }
}

} // namespace engine
