#pragma once

#include "engine/prepareddocument.h"

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

namespace engine {

// Reads the headers of the pictures of prepared pages: a file is kept as
// its path (its bytes are read by the outputs) with the pixel size to decode it at, no
// more than maxDpi of the size it is placed at (screen units), unless the
// file has less than 1.5 times that (see downsampledSize). Only a
// picture that must be turned (its orientation tag) is decoded here and
// kept in memory. The same file placed at the same size is looked at once
// and shared by every page that shows it.
//
// A file is refused (no bytes, a problem) when it is missing, is no
// picture, is cut short (a JPEG or PNG without its end), or would need more
// memory to decode at the size it is drawn at than the image decoders allow
// (QImageReader::allocationLimit). Nothing is decoded to find that out.
class PictureCache {
public:
    explicit PictureCache(int maxDpi = 200) : m_maxDpi(maxDpi) {}

    struct Picture {
        std::shared_ptr<const PictureBytes> bytes; // null: see problem
        QSize pixelSize;
        PictureProblem problem = PictureProblem::None;
    };
    Picture load(const QString &path, const QSizeF &placedUnits);
    void clear() { m_pictures.clear(); }
    void setMaxDpi(int dpi);

private:
    int m_maxDpi;
    QHash<QString, Picture> m_pictures;
};

// The largest pixel size a picture placed at placedUnits needs at dpi,
// keeping the aspect of imageSize; imageSize itself when it has no more
// than 1.5 times that resolution.
QSize downsampledSize(const QSize &imageSize, const QSizeF &placedUnits, int dpi);

} // namespace engine
