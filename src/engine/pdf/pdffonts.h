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
// glyph numbers, with the widths of its glyphs and a ToUnicode map that
// names the letters of every glyph, ligatures included.
namespace engine {

class PdfFile;

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts &) = delete;
    PdfFonts &operator=(const PdfFonts &) = delete;

    // The number of the font (0, 1, ...), registered at its first use.
    int fontOf(const QRawFont &font);
    // The resource name a content stream uses for font number index.
    static QByteArray resourceName(int index);
    // Records that glyph stands for text (the first text given for a glyph
    // stays: a ToUnicode map gives one text per glyph).
    void use(int font, quint32 glyph, QStringView text);
    // The advance of glyph in thousandths of the font size, as the font
    // program states it (what the PDF's width array says).
    qreal advance(int font, quint32 glyph);

    // Glyphs used with no known text: the file cannot claim that all of its
    // text maps to Unicode.
    int glyphsWithoutText() const { return m_glyphsWithoutText; }

    // Writes every font into file and returns the entries of the font
    // resource dictionary ("/F1 12 0 R ..."); the names of fonts that could
    // not be subset (embedded whole instead) go to warnings.
    QByteArray writeTo(PdfFile &file, QStringList *warnings);

private:
    struct Font;
    int fontByKey(const QRawFont &font);
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::map<QString, int> m_byKey;
    std::vector<std::pair<QRawFont, int>> m_byEngine; // raw fonts met, equal when they share their engine
    int m_glyphsWithoutText = 0;
};

} // namespace engine
