#include "engine/layout/picturecache.h"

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

PictureCache::Picture readPicture(const QFileInfo &info, const QSizeF &placedUnits, int maxDpi)
{
    // Only the header is read here (size, orientation); the bytes are read
    // when an output stores them.
    QImageReader reader(info.absoluteFilePath());
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    if (size.isValid() && !turned)
        return {PictureBytes::inFile(info.absoluteFilePath(), info.size()),
                downsampledSize(size, placedUnits, maxDpi)};

    // No size in the header, or a photo taken sideways: decode, turn,
    // reduce and keep the result instead.
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const QSize wanted = downsampledSize(image.size(), placedUnits, maxDpi);
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::shared_ptr<const PictureBytes> bytes = encode(image);
    return {bytes, bytes ? image.size() : QSize()};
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
        return {};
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

} // namespace engine
