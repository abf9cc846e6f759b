#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <functional>
#include <vector>

// Glyphs of a piece of text as the engine's layout shapes it: the same
// device and design metrics as the documents (textlayout.h), so the same
// glyphs, fallback fonts and advances. Each glyph also gets the characters
// it stands for, ligatures and all, for the PDF's ToUnicode maps.
namespace engine {

struct ShapedGlyph {
    int run = 0; // index into ShapedText::fonts
    quint32 glyph = 0;
    QPointF position; // from the text's origin on its baseline, layout device units
    // The characters it shows: [from, from + length) of the text; length 0
    // for a mark that belongs to the glyph before.
    int from = 0;
    int length = 0;
    // Where a cluster's characters are drawn with more glyphs than it has
    // characters (Thai SARA AM as NIKHAHIT and SARA AA): the part of their
    // decomposition this glyph shows, in place of [from, from + length).
    QString decomposed;
};

struct ShapedText {
    std::vector<QRawFont> fonts; // per glyph run
    std::vector<ShapedGlyph> glyphs;
};

// The glyph of font for the character at of text, a surrogate pair counting
// as one (*length: 1 or 2).
quint32 glyphOfCharacter(const QRawFont &font, const QString &text, int at, int *length);

// The glyph of a font (by its index in ShapedText::fonts) for the
// character at of text, a surrogate pair counting as one (*length: 1 or 2).
using GlyphOfCharacter = std::function<quint32(int font, const QString &text, int at, int *length)>;

// Gives each glyph of shaped (left to right) the characters of text it
// shows; firstChar, when given, receives each glyph's first character.
// glyphOf, when given, stands in for asking the fonts (a cache of them).
void assignCharacters(const QString &text, ShapedText &shaped, std::vector<int> *firstChar = nullptr,
                      const GlyphOfCharacter &glyphOf = {});

// text in font, stretched to width (layout device units) the way a
// justified line stretches its spaces; width <= 0 keeps its natural width.
ShapedText shapeText(const QString &text, const QFont &font, qreal width);

} // namespace engine
