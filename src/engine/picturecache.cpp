/*
 * Works out how many pixels a placed picture needs and reads picture files at that size into
 * PictureCache. Each result is keyed by file, modification time and placed size, so a changed file
 * is read anew. load decodes through QImageReader, scaling while decoding where it can and
 * afterwards where it cannot.
 */
#include "engine/picturecache.h"

#include "engine/templatemodel.h"

#include <QFileInfo>
#include <QImageReader>

namespace engine {

QSize downsampledSize(const QSize &imageSize, const QSizeF &placedUnits, int dpi)
{
    if (imageSize.isEmpty() || placedUnits.isEmpty() || dpi <= 0)
        return imageSize;
    // Example: a frame of 96 x 48 screen units at 200 dpi allows 200 x 100 pixels; an 800 x 600
    // image gets scale min(0.25, 0.167) = 0.167 and becomes 133 x 100.
    const QSizeF limit(placedUnits.width() / kScreenUnitsPerInch * dpi,
                       placedUnits.height() / kScreenUnitsPerInch * dpi);
    // The picture is shown fitted into its frame: the tighter side decides.
    const qreal scale = std::min(limit.width() / imageSize.width(), limit.height() / imageSize.height());
    if (scale >= 1)
        return imageSize;
    return QSize(qMax(1, qRound(imageSize.width() * scale)), qMax(1, qRound(imageSize.height() * scale)));
}

void PictureCache::setMaxDpi(int dpi)
{
    // Cached images were reduced for the old limit, which is not part of the key.
    if (dpi != m_maxDpi)
        m_images.clear();
    m_maxDpi = dpi;
}

QImage PictureCache::load(const QString &path, const QSizeF &placedUnits)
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
    const auto cached = m_images.constFind(key);
    if (cached != m_images.constEnd())
        return *cached;

    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The stored size ignores the orientation tag: a portrait photo taken
    // sideways has its sides swapped after the transformation.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    const QSize target = downsampledSize(size, placedUnits, m_maxDpi);
    // With a 90° turn the target is for the upright sides, not the stored ones, so decoding stays
    // at full size and the scaling below reduces it.
    if (target.isValid() && target != size && !(reader.transformation() & QImageIOHandler::TransformationRotate90))
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Second pass: reduces the turned pictures above and any whose reader ignored the scaled size.
    const QSize wanted = downsampledSize(image.size(), placedUnits, m_maxDpi);
    if (wanted != image.size())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Opaque colour pictures are kept at three bytes a pixel; grey and transparent ones keep their
    // format.
    if (!image.hasAlphaChannel() && !image.allGray() && image.format() != QImage::Format_RGB888)
        image = image.convertToFormat(QImage::Format_RGB888);
    m_images.insert(key, image);
    return image;
}

} // namespace engine
