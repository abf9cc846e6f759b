#pragma once

#include "engine/prepareddocument.h"

#include <QByteArray>
#include <QSize>

class QIODevice;
#include <memory>
#include <optional>

// Photos travel into the PDF and the RTF as JPEG: the file's own bytes where
// they already fit (no decoding, no loss, no time), otherwise reduced once.
namespace engine {

// The header of JPEG bytes; nullopt when they are no JPEG or the frame
// header is missing. Reads only the markers before the frame header.
std::optional<JpegHeader> readJpegHeader(const QByteArray &bytes);

// Whether JPEG bytes hold a frame header, a scan and the image end after
// it: a file cut short (an interrupted copy, a download cut off) lacks the
// end, and decoders fill what is missing with grey.
bool isCompleteJpeg(const QByteArray &bytes);
// The same for an open file (or buffer), reading no more than decides it:
// the header up to the first scan, and from the end back to the end marker.
bool isCompleteJpeg(QIODevice &file);

// What a JPEG file says of itself, from the same reads as isCompleteJpeg:
// enough to place it on a page without decoding it.
struct JpegInspection {
    bool jpeg = false;                // it starts as a JPEG does (nothing else is read otherwise)
    std::optional<JpegHeader> header; // nullopt: no frame header before the first scan
    // The EXIF orientation of its first APP1 segment (2 to 8: the picture
    // is to be shown turned or mirrored), read as Qt's JPEG reader reads
    // it; 1 when it says none or nothing valid.
    int orientation = 1;
    bool complete = false; // as isCompleteJpeg
};
JpegInspection inspectJpeg(QIODevice &file);

// A photo to be stored as JPEG: what a PDF or RTF states about it before
// its bytes. The bytes are made when the photo is written (jpegPhotoBytes),
// so an export holds one photo at a time.
struct JpegPhoto {
    std::shared_ptr<const PictureBytes> source;
    QSize size;
    bool grey = false;
    bool passedThrough = false; // stored as the picture's own bytes, unchanged
    int quality = 90;           // of a photo that is decoded and encoded again
};

// The prepared picture as JPEG at its prepared pixel size: its own bytes
// when it is an 8-bit grey or colour JPEG of that size (every PDF reader
// and word processor shows those as they are); a larger JPEG, or one in
// CMYK, decoded at the prepared size and encoded once at quality (1..100).
// nullopt for pictures that are not JPEG files (PNG drawings keep their
// lossless form) and for unreadable ones. Reads no more than the header.
std::optional<JpegPhoto> preparedPhotoAsJpeg(const PreparedPicture &picture, int quality);

// The JPEG bytes of the photo, always of its size and colours: the file as
// it is, or decoded and encoded once. A file that changed or vanished since
// the pages were prepared gives what it now holds at that size, or a grey
// area; the document stays whole either way.
QByteArray jpegPhotoBytes(const JpegPhoto &photo);

} // namespace engine
