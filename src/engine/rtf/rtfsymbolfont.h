#pragma once

#include <QByteArray>
#include <QString>

// Fonts of \fcharset2 (Symbol, Wingdings) place their glyphs on ordinary
// byte values, and Word writes their characters as private-use code points
// U+F020..U+F0FF. Without the font (and in any PDF or other program) those
// would be Latin letters or nothing, so they are turned into the Unicode
// characters they show.
namespace engine::rtf {

enum class SymbolFont {
    Symbol,    // Greek letters and mathematical signs
    Wingdings, // list bullets, ticks, arrows
    Other,     // another symbol-charset font: the bullets that lists use
};

SymbolFont symbolFontOf(const QString &family);

// The characters that bytes of such a font show. Bytes without a known
// meaning are read as Latin-1, so that none is lost.
QString decodeSymbolFont(const QByteArray &bytes, SymbolFont font);

// The byte a private-use character U+F020..U+F0FF stands for, or -1.
int symbolFontByte(char16_t c);

} // namespace engine::rtf
