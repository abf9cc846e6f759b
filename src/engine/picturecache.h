#pragma once

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace engine {

// Reads the pictures of prepared pages. A picture is decoded at no more than
// maxDpi of the size it is placed at (screen units), which keeps a report of
// hundreds of photos small in memory; the same file placed at the same size
// is read once and shared by every page that shows it.
class PictureCache {
public:
    explicit PictureCache(int maxDpi = 200) : m_maxDpi(maxDpi) {}

    // A null image when the file is missing or cannot be read as a picture.
    QImage load(const QString &path, const QSizeF &placedUnits);
    void clear() { m_images.clear(); }
    void setMaxDpi(int dpi);

private:
    int m_maxDpi;
    QHash<QString, QImage> m_images;
};

// The largest pixel size a picture placed at placedUnits needs at dpi,
// keeping the aspect of imageSize; imageSize itself when it is smaller.
QSize downsampledSize(const QSize &imageSize, const QSizeF &placedUnits, int dpi);

} // namespace engine
