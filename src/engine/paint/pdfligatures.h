#pragma once

#include <QByteArray>

// Qt's PDF engine tells a reader that a ligature glyph ("ffi" in fonts such
// as DejaVu, Carlito or Caladea) stands for the ligature's compatibility
// character U+FB03, not for the letters it shows: copying, searching and
// text extraction then find "Eﬃzienz" instead of "Effizienz". The ToUnicode
// maps of the fonts are mended to name the letters.
namespace engine {

// A ToUnicode CMap with every Latin ligature (U+FB00 to U+FB06) as its
// letters; consecutive ranges that include one are written out as arrays.
// The input unchanged where it has none.
QByteArray spellOutLigatures(const QByteArray &cmap);

} // namespace engine
