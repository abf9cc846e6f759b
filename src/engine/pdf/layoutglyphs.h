#pragma once

#include "engine/pdf/textshaping.h"

#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <vector>

// The glyphs Qt's layout shaped for the lines a prepared text item shows,
// taken before the item is drawn: the PDF writes the very glyphs at the
// very positions the layout chose (fallback fonts, kerning, justification
// and all) instead of shaping each drawn piece of text a second time.
// They are taken beforehand because the layout must not be asked while it
// draws: asking it can make it move the glyphs it is drawing.
class QTextBlock;

namespace engine {

struct PreparedItem;

class LayoutGlyphs {
public:
    // Takes the glyphs of the lines of item's document that the item shows
    // (none for a picture).
    void take(const PreparedItem &item);

    // The glyphs of text, which Qt draws at origin (on its baseline, in the
    // coordinates of the item's document) over width, with their positions
    // from origin and the characters each shows; false when no line of the
    // document shows that text there (text that is drawn but laid out
    // elsewhere: a list's number, a page counter resolved on a copy).
    bool find(const QPointF &origin, qreal width, const QString &text, ShapedText *glyphs);

    // The language the source gives text drawn at origin (\lang in an RTF
    // text, see textproperties.h); empty where it gives none.
    QString languageAt(const QPointF &origin, const QString &text) const;

private:
    struct Glyph {
        int font; // index into m_fonts
        quint32 glyph;
        QPointF position; // document coordinates
    };
    struct Line {
        qreal top;
        qreal bottom;
        qreal left;
        qreal right;
        qreal baseline;
        QString text;
        size_t first; // its glyphs: [first, end) of m_glyphs, left to right
        size_t end;
    };
    // A stretch of a line whose source names its language.
    struct LanguageSpan {
        size_t line; // index into m_lines
        int from;    // [from, to) of the line's text
        int to;
        QString language;
    };
    int fontIndex(const QRawFont &font);
    // Notes the stretches of the line [lineStart, lineEnd) of block whose
    // source names their language.
    void addLanguages(const QTextBlock &block, int lineStart, int lineEnd);
    quint32 glyphOf(int font, const QString &text, int at, int *length);

    // The fonts met so far, kept from item to item with the glyphs of the
    // characters most text is written in, which every drawn piece of text
    // is matched against (see assignCharacters).
    static constexpr char16_t kCachedCharacters = 0x250; // Latin, Latin-1 and Latin Extended-A and B
    std::vector<QRawFont> m_fonts;
    std::vector<std::vector<quint32>> m_glyphOfCharacter; // per font; kUnknownGlyph until asked
    std::vector<Glyph> m_glyphs;
    std::vector<Line> m_lines;
    std::vector<LanguageSpan> m_languages;
    // find's runs by font and fonts by run, kept to spare an allocation a text.
    std::vector<int> m_runOfFont;
    std::vector<int> m_fontOfRun;
};

} // namespace engine
