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
// picture, is cut short (a JPEG or PNG without its end), would need more
// memory to decode at the size it is drawn at than the image decoders allow
// (QImageReader::allocationLimit), is of a kind nothing here draws (a
// metafile, a 12-bit JPEG), or when its data does not decode whole: a PNG's
// chunks, checksums and image data are checked without decoding its pixels
// (pngcheck.h), a JPEG's scans are decoded at an eighth of its size, and
// what the decoders complain of in English is kept from standard error.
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

// Looks at the pictures of prepared pages again as their files are now, as
// when the pages were prepared: pages kept open (a preview) and exported
// later may show a photo that has since been removed or replaced. A picture
// whose file now has a problem gets it, and no bytes (its frame stays
// empty); one replaced by another sound picture gets that. Pictures held in
// memory and those that had a problem already are left as they are.
void recheckPictures(PreparedDocument &document, int maxDpi = 200);

// The largest pixel size a picture placed at placedUnits needs at dpi,
// keeping the aspect of imageSize; imageSize itself when it has no more
// than 1.5 times that resolution.
QSize downsampledSize(const QSize &imageSize, const QSizeF &placedUnits, int dpi);

} // namespace engine
