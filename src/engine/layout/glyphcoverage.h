#pragma once

#include <QString>

class QTextDocument;

namespace engine {

// The mark that stands where no installed font has a glyph. The character
// itself stays in the document: the PDF draws this mark in its place and
// keeps the character in its text layer, the RTF export writes it as it is.
constexpr char16_t kMissingGlyphMark = 0xFFFD;

// Whether c is drawn as a glyph at all (spaces, line breaks and format
// characters are layout, U+FFFC holds a picture's place).
bool needsGlyph(char32_t c);

// The characters of document that no installed font can draw (Thai or
// Korean text on a machine without such fonts), each once, in order of
// appearance.
QString missingGlyphs(const QTextDocument &document);

} // namespace engine
