#pragma once

#include <QByteArrayView>
#include <QString>

// Mac code pages that the system's converters do not know (Qt's ICU build
// lacks Mac Hebrew, Mac Arabic and Mac Icelandic): tables of our own.
namespace engine::rtf {

// The characters of bytes 0x80 to 0xFF of a Mac code page, or nullptr
// where the system's converter serves.
const char16_t *macUpperHalf(int codePage);

// Bytes of a single-byte code page: ASCII below 0x80, upperHalf above.
QString decodeWithUpperHalf(QByteArrayView bytes, const char16_t *upperHalf);

} // namespace engine::rtf
