#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The fonts of a PDF the page writer makes: every font that text was shaped
// with, the glyphs used of it and the characters each glyph stands for.
// When the pages are done, each font is embedded as a subset made by
// HarfBuzz from the font's own tables (QRawFont::fontTable, so no platform
// font code is needed), as a composite font whose character codes are the
// glyph numbers (or codes of their own, see code()), with the widths of
// its glyphs and a ToUnicode map that names the letters of every code,
// ligatures included. Fonts that cannot be embedded (Type 1 faces without
// tables, licences that forbid it) are never drawn: their text goes into a
// fallback font that can.
namespace engine {

class PdfFile;

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts &) = delete;
    PdfFonts &operator=(const PdfFonts &) = delete;

    // The number of the font (0, 1, ...), registered at its first use; -1
    // for a font Qt could not load (none installed at all).
    int fontOf(const QRawFont &font);
    // Why the font cannot go into a PDF (it has no TrueType or OpenType
    // tables, or its licence forbids embedding); empty when it can. Text in
    // such a font is drawn in a fallback font (see fallbackFor).
    const QString &refusal(int font) const;
    // A font that can be embedded, to draw the text of font in: of its kind
    // (serif, sans serif, fixed pitch), weight and style; an invalid raw font
    // when no installed font will do.
    QRawFont fallbackFor(int font);
    // The resource name a content stream uses for font number index.
    static QByteArray resourceName(int index);
    // The number of the object of font's dictionary, for the resources of
    // the pages that use it; numbered at the first ask, written by writeTo.
    int object(int font, PdfFile &file);

    // The code a content stream draws glyph with where it stands for text.
    // A glyph's first text gets the glyph's number; a glyph met again for
    // other text (a ligature of other letters, a mark for a character no
    // font has) gets a code of its own, so that each place extracts as the
    // characters it was shaped from. Where a font can have no further codes
    // (CFF outlines address glyphs by their numbers), actualText says that
    // the place must carry its text itself (/ActualText).
    struct Code {
        quint32 code = 0;
        bool actualText = false;
    };
    Code code(int font, quint32 glyph, QStringView text);
    // The advance of glyph in thousandths of the font size, as the font
    // program states it (what the PDF's width array says).
    qreal advance(int font, quint32 glyph);

    // Glyphs used with no known text: the file cannot claim that all of its
    // text maps to Unicode.
    int glyphsWithoutText() const;

    // Writes every font used into the object object() numbered for it;
    // warnings (German, for the user) name the fonts whose text was drawn
    // in a fallback font, and why.
    void writeTo(PdfFile &file, QStringList *warnings);

private:
    struct Font;
    int fontByKey(const QRawFont &font);
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::map<QString, int> m_byKey;
    std::vector<std::pair<QRawFont, int>> m_byEngine; // raw fonts met, equal when they share their engine
    std::map<int, QRawFont> m_fallbacks;              // by the font they stand in for
};

} // namespace engine
