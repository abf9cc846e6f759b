#include "engine/pdf/textshaping.h"

#include "engine/layout/textlayout.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <algorithm>

namespace engine {
namespace {

struct Shaped {
    ShapedText text;
    std::vector<int> firstChar; // per glyph, the index of its first character
    qreal naturalWidth = 0;
};

} // namespace

quint32 glyphOfCharacter(const QRawFont &font, const QString &text, int at, int *length)
{
    const bool pair =
        at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate();
    *length = pair ? 2 : 1;
    quint32 glyph = 0;
    int count = 1;
    font.glyphIndexesForChars(text.constData() + at, *length, &glyph, &count);
    return glyph;
}

// A glyph that is the font's glyph of the next character shows that
// character; any other (a ligature, a contextual form) shows the
// characters up to the one the next glyph shows.
static void assignVisibleCharacters(const QString &text, ShapedText &shaped, std::vector<int> *firstChar,
                      const GlyphOfCharacter &lookup)
{
    std::vector<ShapedGlyph> &glyphs = shaped.glyphs;
    if (firstChar)
        firstChar->assign(glyphs.size(), int(text.size()));
    int at = 0;
    const auto matches = [&](size_t k, int position, int *length) {
        const int font = glyphs[k].run;
        const quint32 glyph = lookup ? lookup(font, text, position, length)
                                     : glyphOfCharacter(shaped.fonts[size_t(font)], text, position, length);
        return glyph == glyphs[k].glyph;
    };
    for (size_t k = 0; k < glyphs.size(); ++k) {
        if (at >= text.size())
            break;
        if (firstChar)
            (*firstChar)[k] = at;
        int length = 1;
        if (matches(k, at, &length)) {
            glyphs[k].from = at;
            glyphs[k].length = length;
            at += length;
            continue;
        }
        // A ligature rarely spans more than four characters; a glyph whose
        // end cannot be found shows one.
        int end = at + 1;
        bool found = k + 1 >= glyphs.size();
        if (!found) {
            for (int candidate = at + 1; candidate < text.size() && candidate <= at + 4; ++candidate) {
                int next = 1;
                if (matches(k + 1, candidate, &next)) {
                    end = candidate;
                    found = true;
                    break;
                }
            }
        } else {
            end = int(text.size());
        }
        if (!found)
            end = at + 1;
        glyphs[k].from = at;
        glyphs[k].length = end - at;
        at = end;
    }
}


// Soft hyphens inside the text (places a line could have broken at) have no
// glyph and are no text of any glyph, so that a hyphenated word extracts
// whole; one at the text's end is the hyphen shown where the line broke.
void assignCharacters(const QString &text, ShapedText &shaped, std::vector<int> *firstChar,
                      const GlyphOfCharacter &lookup)
{
    const qsizetype hidden = text.count(QChar::SoftHyphen) - (text.endsWith(QChar::SoftHyphen) ? 1 : 0);
    if (hidden == 0) {
        assignVisibleCharacters(text, shaped, firstChar, lookup);
        return;
    }
    QString visible;
    visible.reserve(text.size());
    std::vector<int> origin; // index in text of each character of visible, and the end
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QChar::SoftHyphen || i + 1 == text.size()) {
            visible.append(text.at(i));
            origin.push_back(int(i));
        }
    }
    origin.push_back(int(text.size()));
    assignVisibleCharacters(visible, shaped, firstChar, lookup);
    for (ShapedGlyph &glyph : shaped.glyphs) {
        if (glyph.length <= 0) {
            glyph.from = origin[size_t(std::min<qsizetype>(glyph.from, visible.size()))];
            continue;
        }
        const int last = origin[size_t(glyph.from + glyph.length - 1)];
        glyph.from = origin[size_t(glyph.from)];
        glyph.length = last - glyph.from + 1;
    }
    if (firstChar) {
        for (int &first : *firstChar)
            first = origin[size_t(std::min<qsizetype>(first, visible.size()))];
    }
}

namespace {

Shaped shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font, layoutDevice());
    // Keeps the glyphs of the line for glyphRuns(), which would shape the
    // text a second time otherwise.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped;
    if (!line.isValid())
        return shaped;
    shaped.naturalWidth = line.naturalTextWidth();
    const qreal baseline = line.ascent();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const int index = int(shaped.text.fonts.size());
        shaped.text.fonts.push_back(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            shaped.text.glyphs.push_back({index, indexes[i], positions[i] - QPointF(0, baseline), 0, 0});
    }
    // Runs of fallback fonts come after the main font's: back into reading order.
    std::stable_sort(
        shaped.text.glyphs.begin(), shaped.text.glyphs.end(),
        [](const ShapedGlyph &a, const ShapedGlyph &b) { return a.position.x() < b.position.x(); });
    assignCharacters(text, shaped.text, &shaped.firstChar);
    return shaped;
}

// Texts repeat (headings, captions, footers on every page, the same words
// in a long text): each is shaped once.
class ShapeCache {
public:
    const Shaped &get(const QString &text, const QFont &font)
    {
        const QString key = font.key() + u'\x1f' + text;
        const auto found = m_shaped.constFind(key);
        if (found != m_shaped.constEnd())
            return *found;
        if (m_shaped.size() > kKept)
            m_shaped.clear();
        return *m_shaped.insert(key, shape(text, font));
    }

private:
    static constexpr int kKept = 1000;
    QHash<QString, Shaped> m_shaped;
};

bool isSpace(QChar c)
{
    return c == u' ' || c == QChar::Nbsp;
}

} // namespace

ShapedText shapeText(const QString &text, const QFont &font, qreal width)
{
    static ShapeCache cache;
    const Shaped &shaped = cache.get(text, font);
    ShapedText result = shaped.text;
    const qreal extra = width - shaped.naturalWidth;
    if (width <= 0 || extra <= 0.01)
        return result;
    // A justified line widens its spaces alike, all but those at its end.
    qsizetype last = text.size();
    while (last > 0 && isSpace(text.at(last - 1)))
        --last;
    std::vector<int> spacesBefore(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        spacesBefore[size_t(i) + 1] = spacesBefore[size_t(i)] + (i < last && isSpace(text.at(i)) ? 1 : 0);
    const int spaces = spacesBefore[size_t(last)];
    if (spaces == 0)
        return result;
    for (size_t k = 0; k < result.glyphs.size(); ++k) {
        const int first = std::min<int>(shaped.firstChar[k], int(text.size()));
        result.glyphs[k].position.rx() += extra * spacesBefore[size_t(first)] / spaces;
    }
    return result;
}

} // namespace engine
