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
// characters up to the one the next glyph shows. Characters that draw
// nothing (a soft hyphen inside a line, a joiner) have no glyph and go
// with none; a soft hyphen the line broke at shows as a hyphen.
static void assignVisibleCharacters(const QString &text, ShapedText &shaped, std::vector<int> *firstChar,
                                    const GlyphOfCharacter &lookup)
{
    std::vector<ShapedGlyph> &glyphs = shaped.glyphs;
    if (firstChar)
        firstChar->assign(glyphs.size(), int(text.size()));
    const auto glyphOf = [&](size_t k, const QString &of, int position, int *length) {
        const int font = glyphs[k].run;
        return lookup ? lookup(font, of, position, length)
                      : glyphOfCharacter(shaped.fonts[size_t(font)], of, position, length);
    };
    static const QString hyphen = QStringLiteral("-");
    const auto matches = [&](size_t k, int position, int *length) {
        if (glyphOf(k, text, position, length) == glyphs[k].glyph)
            return true;
        // The hyphen drawn for a soft hyphen at the end of a line.
        int one = 1;
        return text.at(position) == QChar::SoftHyphen && glyphOf(k, hyphen, 0, &one) == glyphs[k].glyph;
    };
    const auto drawsNothing = [&](int position) {
        return QChar::category(text.at(position).unicode()) == QChar::Other_Format;
    };
    // How many glyphs from k on match the characters from position on, one
    // by one (up to three): tells where a ligature ends when the letter
    // after it is one of its own ("fff" as "ff" + "f").
    const auto agreeing = [&](size_t k, int position) {
        int count = 0;
        for (; count < 3 && k < glyphs.size() && position < text.size(); ++count, ++k) {
            int length = 1;
            if (!matches(k, position, &length))
                return count;
            position += length;
        }
        // Glyphs and characters that end together agree.
        return k >= glyphs.size() && position >= text.size() ? 3 : count;
    };
    int at = 0;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        int length = 1;
        while (at < text.size() && drawsNothing(at) && !matches(k, at, &length))
            ++at;
        if (at >= text.size())
            break;
        if (firstChar)
            (*firstChar)[k] = at;
        if (matches(k, at, &length)) {
            glyphs[k].from = at;
            glyphs[k].length = length;
            at += length;
            continue;
        }
        // A cluster: the fewest glyphs and characters after which glyphs and
        // characters agree again ("ff" as one glyph, Thai SARA AM as two).
        int clusterGlyphs = 1;
        int clusterChars = 1;
        bool found = false;
        for (int size = 2; size <= 10 && !found; ++size) {
            for (int g = 1; g < size && !found; ++g) {
                const int c = size - g;
                if (k + size_t(g) > glyphs.size() || at + c > text.size())
                    continue;
                const bool ends = k + size_t(g) == glyphs.size();
                // Two glyphs in agreement will do: a third may be the next
                // ligature ("Stoffe fließen").
                if ((ends && at + c == text.size()) || (!ends && agreeing(k + size_t(g), at + c) >= 2)) {
                    clusterGlyphs = g;
                    clusterChars = c;
                    found = true;
                }
            }
        }
        if (!found && k + 1 == glyphs.size())
            clusterChars = int(text.size()) - at;
        glyphs[k].from = at;
        glyphs[k].length = clusterChars;
        if (clusterGlyphs > 1) {
            // More glyphs than characters: each shows a part of the
            // characters' decomposition where it has as many, the first all
            // of them otherwise.
            const QString parts = text.mid(at, clusterChars).normalized(QString::NormalizationForm_KD);
            for (int g = 0; g < clusterGlyphs; ++g) {
                ShapedGlyph &glyph = glyphs[k + size_t(g)];
                glyph.from = at;
                glyph.length = g == 0 ? clusterChars : 0;
                if (parts.size() == clusterGlyphs)
                    glyph.decomposed = parts.mid(g, 1);
                if (firstChar)
                    (*firstChar)[k + size_t(g)] = at;
            }
            k += size_t(clusterGlyphs) - 1;
        }
        at += clusterChars;
    }
}

// Soft hyphens inside the text (places a line could have broken at, most of
// them put there by the hyphenation) are no text of any glyph, so that a
// hyphenated word extracts whole and a ligature across one ("Stoff-fenster")
// still finds its letters; one at the text's end is the hyphen shown where
// the line broke.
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
    std::vector<int> origin; // where in text each character of visible stands, and the end
    origin.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QChar::SoftHyphen || i + 1 == text.size()) {
            visible.append(text.at(i));
            origin.push_back(int(i));
        }
    }
    origin.push_back(int(text.size()));
    assignVisibleCharacters(visible, shaped, firstChar, lookup);
    const auto originOf = [&](qsizetype at) { return origin[size_t(std::min<qsizetype>(at, visible.size()))]; };
    for (ShapedGlyph &glyph : shaped.glyphs) {
        if (glyph.length <= 0) {
            glyph.from = originOf(glyph.from);
            continue;
        }
        const int last = originOf(glyph.from + glyph.length - 1);
        const int first = originOf(glyph.from);
        // A ligature across a break point ("ff" of "Stoff-fenster") reads
        // as its letters alone.
        if (last - first + 1 > glyph.length && glyph.decomposed.isNull())
            glyph.decomposed = visible.mid(glyph.from, glyph.length);
        glyph.from = first;
        glyph.length = last - first + 1;
    }
    if (firstChar) {
        for (int &first : *firstChar)
            first = originOf(first);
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
            shaped.text.glyphs.push_back({index, indexes[i], positions[i] - QPointF(0, baseline), 0, 0, {}});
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
