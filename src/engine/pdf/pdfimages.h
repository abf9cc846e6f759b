#pragma once

#include "engine/layout/jpegphoto.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <map>
#include <tuple>
#include <vector>

// The pictures of a PDF the page writer makes. Photos are stored as JPEG:
// their own bytes, or reduced once (see jpegphoto.h), read where first
// shown and handed to the file's writing thread at once. Other pictures
// (drawings, pictures in users' RTF texts) are stored losslessly,
// Flate-compressed, with their transparency as a soft mask. A picture used
// on many pages is stored once.
namespace engine {

class PdfFile;

class PdfImages {
public:
    // The resource name of a photo, stored into file when first met; key
    // identifies the picture (its bytes and pixel size), so the same photo
    // is stored once.
    QByteArray photo(const std::tuple<quintptr, int, int> &key, JpegPhoto photo, PdfFile &file);
    bool hasPhoto(const std::tuple<quintptr, int, int> &key) const { return m_photos.count(key) > 0; }
    // The resource name of a decoded picture.
    QByteArray image(const QImage &image);

    // The number of the object of the picture of resource name, for the
    // resources of the pages that show it (a picture other than a photo is
    // numbered at the first ask and written by writeTo).
    int object(const QByteArray &name, PdfFile &file);

    // Writes the pictures other than photos into the objects numbered for them.
    void writeTo(PdfFile &file);

private:
    struct Stored {
        QByteArray name;
        int object = 0; // a photo's, already in the file; another's once numbered
        QImage image;
        bool alpha = false;
    };
    QByteArray nextName();
    std::vector<Stored> m_stored;
    std::map<std::tuple<quintptr, int, int>, QByteArray> m_photos;
    QHash<qint64, QByteArray> m_images;
    QHash<QByteArray, size_t> m_byName; // index into m_stored
};

} // namespace engine
