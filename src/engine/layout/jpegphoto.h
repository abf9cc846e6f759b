#pragma once

#include "engine/prepareddocument.h"

#include <QByteArray>
#include <QSize>
#include <memory>
#include <optional>

// Photos travel into the PDF and the RTF as JPEG: the file's own bytes where
// they already fit (no decoding, no loss, no time), otherwise reduced once.
namespace engine {

// What the frame header of a JPEG says.
struct JpegHeader {
    QSize size;
    int components = 0; // 1 grey, 3 colour, 4 CMYK
    int precision = 0;  // bits per sample
};

// The header of JPEG bytes; nullopt when they are no JPEG or the frame
// header is missing. Reads only the markers before the frame header.
std::optional<JpegHeader> readJpegHeader(const QByteArray &bytes);

// Whether JPEG bytes hold a frame header, a scan and the image end after
// it: a file cut short (an interrupted copy, a download cut off) lacks the
// end, and decoders fill what is missing with grey.
bool isCompleteJpeg(const QByteArray &bytes);

// A photo ready to be stored as JPEG.
struct JpegPhoto {
    std::shared_ptr<const QByteArray> bytes;
    QSize size;
    bool grey = false;
    bool passedThrough = false; // bytes are the picture's own, unchanged
};

// The prepared picture as JPEG at its prepared pixel size: its own bytes
// when it is an 8-bit grey or colour JPEG of that size (every PDF reader
// and word processor shows those as they are); a larger JPEG, or one in
// CMYK, decoded at the prepared size and encoded once at quality (1..100).
// nullopt for pictures that are not JPEG files (PNG drawings keep their
// lossless form) and for unreadable ones.
std::optional<JpegPhoto> preparedPhotoAsJpeg(const PreparedPicture &picture, int quality);

} // namespace engine
