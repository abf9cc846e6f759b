#pragma once

#include <QString>

class QTextDocument;

namespace engine {

// The mark that stands where no installed font has a glyph.
constexpr char16_t kMissingGlyphMark = 0xFFFD;

// Replaces every character of document that no installed font can draw
// (Thai or Korean text on a machine without such fonts) by the visible
// kMissingGlyphMark; a PDF would otherwise leave a gap without a trace.
// Returns the characters replaced, each once, in order of appearance.
QString markMissingGlyphs(QTextDocument &document);

} // namespace engine
