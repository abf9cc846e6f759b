/*
 * Paints single pages of a prepared document into white images at a given zoom and pixel ratio.
 * The painter gets a picture source that decodes each encoded picture once and keeps the result in
 * a small cache.
 */
#include "engine/ui/pagerenderer.h"

#include "engine/units.h"

#include <QPainter>
#include <QtMath>

namespace engine {
namespace {

// Capacity of the picture cache; each image is inserted at cost 1, so up to 24 decoded pictures
// are kept.
constexpr int kKeptPictures = 24;

} // namespace

PageRenderer::PageRenderer(const PreparedDocument &document) : m_document(document), m_pictures(kKeptPictures)
{
    m_options.pictureSource = [this](const PreparedPicture &picture) {
        if (!picture.encoded)
            return picture.image;
        // Pictures that share the same encoded data share one cache entry, because the key is that
        // data's address.
        const auto key = reinterpret_cast<quintptr>(picture.encoded.get());
        if (const QImage *found = m_pictures.object(key))
            return *found;
        const QImage image = pictureImage(picture);
        m_pictures.insert(key, new QImage(image));
        return image;
    };
}

QSizeF PageRenderer::pageSizeUnits(int index) const
{
    const QSizeF mm = m_document.pages[size_t(index)].sizeMm;
    return QSizeF(mmToUnits(mm.width()), mmToUnits(mm.height()));
}

QImage PageRenderer::render(int index, qreal zoom, qreal pixelRatio) const
{
    const QSizeF size = pageSizeUnits(index) * zoom;
    // A 100 × 150 unit page at zoom 1.5 and pixel ratio 2 becomes a 300 × 450 pixel image, which
    // the painter still addresses as 150 × 225.
    QImage image(QSize(qCeil(size.width()), qCeil(size.height())) * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    paintPreparedPage(painter, m_document.pages[size_t(index)], index, pageCount(), m_options);
    painter.end();
    return image;
}

} // namespace engine
