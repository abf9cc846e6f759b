/*
 * Captures, before an item is drawn, the glyphs Qt's layout placed for the lines the item shows,
 * so that later each drawn piece of text can be matched to them. take walks the shown lines,
 * records each line's box, baseline and text, and copies its glyph runs into one flat list in
 * document layout coordinates, sorted left to right within each line; the source languages of
 * stretches of the line are noted too. find locates the line holding a drawn text's origin and
 * text, collects the glyphs from that origin across the given width with fonts numbered per run,
 * and lets assignCharacters pair them with characters. Fonts and the per-font character-to-glyph
 * cache outlive each take; glyphs, lines and languages are replaced by every take.
 */
#include "engine/pdf/layoutglyphs.h"

#include "engine/layout/textlayout.h"
#include "engine/prepareddocument.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>

namespace engine {
namespace {

// Qt places the text it draws on a grid of 1/64 of a layout unit, the
// glyph runs it reports are not: positions this close are the same.
constexpr qreal kSamePlace = 0.1;

// Marks a cache slot whose character has not been looked up yet.
constexpr quint32 kUnknownGlyph = 0xFFFFFFFF;

} // namespace

// Searches from the newest font backwards; a new font also gets a cache row of kCachedCharacters
// slots, so m_fonts and m_glyphOfCharacter keep the same indexes.
int LayoutGlyphs::fontIndex(const QRawFont &font)
{
    // Equal raw fonts share their font engine: a report has a handful.
    for (size_t i = m_fonts.size(); i-- > 0;)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    m_glyphOfCharacter.emplace_back(kCachedCharacters, kUnknownGlyph);
    return int(m_fonts.size()) - 1;
}

// Characters below kCachedCharacters are looked up once per font and then served from the cache
// with a length of one; all others go straight to glyphOfCharacter, which sets length itself.
quint32 LayoutGlyphs::glyphOf(int font, const QString &text, int at, int *length)
{
    const char16_t character = text.at(at).unicode();
    if (character >= kCachedCharacters)
        return glyphOfCharacter(m_fonts[size_t(font)], text, at, length);
    *length = 1;
    quint32 &glyph = m_glyphOfCharacter[size_t(font)][character];
    if (glyph == kUnknownGlyph)
        glyph = glyphOfCharacter(m_fonts[size_t(font)], text, at, length);
    return glyph;
}

void LayoutGlyphs::take(const PreparedItem &item)
{
    // Cleared first, so a picture or an item without a document leaves find nothing to match.
    m_glyphs.clear();
    m_lines.clear();
    m_languages.clear();
    const QTextDocument *document = item.text.document.get();
    if (item.kind != PreparedItem::Kind::Text || !document)
        return;
    // The part of the document the item shows, in the document's coordinates.
    const qreal top = item.text.documentTop * kLayoutScale;
    // The rect's height divided by the item's scale is in document units and times kLayoutScale in
    // layout units, the coordinates of the block boxes and lines below.
    const qreal bottom = top + item.rect.height() / item.text.scale * kLayoutScale;
    // A negative toPosition means the item shows the document up to its end.
    const int to = item.text.toPosition < 0 ? document->characterCount() : item.text.toPosition;
    const QAbstractTextDocumentLayout *documentLayout = document->documentLayout();
    for (QTextBlock block = document->findBlock(item.text.fromPosition);
         block.isValid() && block.position() < to; block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        // Where the block's layout has its origin: Qt draws it there.
        const QPointF origin = documentLayout->blockBoundingRect(block).topLeft();
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal lineTop = origin.y() + line.y();
            // Only lines entirely above or below the shown part are skipped; a line that is partly
            // in it is taken whole.
            if (lineTop + line.height() < top || lineTop > bottom)
                continue;
            // The right edge takes the larger of the line's width and its natural text width, so
            // text that runs past the line box still lies inside it; first is set to the glyph
            // list's current size and end is filled in once the line's glyphs are added.
            Line entry{lineTop,
                       lineTop + line.height(),
                       origin.x() + line.x(),
                       origin.x() + line.x() + std::max(line.width(), line.naturalTextWidth()),
                       lineTop + line.ascent(),
                       text.mid(line.textStart(), line.textLength()),
                       m_glyphs.size(),
                       0};
            for (const QGlyphRun &run : line.glyphRuns()) {
                const int font = fontIndex(run.rawFont());
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                // Walks only as far as the shorter of the two lists; run positions are relative to
                // the block's origin, so the origin is added.
                for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g)
                    m_glyphs.push_back({font, indexes[g], origin + positions[g]});
            }
            // Runs of fallback fonts come after the main font's: back into reading order.
            const auto byX = [](const Glyph &a, const Glyph &b) { return a.position.x() < b.position.x(); };
            // Sorted only when needed; stable, so glyphs sharing an x keep their run order, and
            // the lower_bound in find relies on this order.
            if (!std::is_sorted(m_glyphs.begin() + qsizetype(entry.first), m_glyphs.end(), byX))
                std::stable_sort(m_glyphs.begin() + qsizetype(entry.first), m_glyphs.end(), byX);
            entry.end = m_glyphs.size();
            // Called before the line is pushed, so m_lines.size() inside addLanguages is this
            // line's index.
            addLanguages(block, line.textStart(), line.textStart() + line.textLength());
            m_lines.push_back(std::move(entry));
        }
    }
}

void LayoutGlyphs::addLanguages(const QTextBlock &block, int lineStart, int lineEnd)
{
    // Each fragment is clipped to the line and made relative to its start: a fragment at block
    // offsets 5 to 12 on a line spanning 8 to 20 gives the span 0 to 4.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString language = fragment.charFormat().stringProperty(kLanguageProperty);
        if (language.isEmpty())
            continue;
        const int from = std::max(fragment.position() - block.position(), lineStart);
        const int to = std::min(fragment.position() - block.position() + fragment.length(), lineEnd);
        if (from < to)
            m_languages.push_back({m_lines.size(), from - lineStart, to - lineStart, language});
    }
}

QString LayoutGlyphs::languageAt(const QPointF &origin, const QString &text) const
{
    // Uses the first occurrence of text in the line, so text repeated on one line resolves to its
    // first place; the first matching span wins.
    for (const LanguageSpan &span : m_languages) {
        const Line &line = m_lines[span.line];
        if (origin.y() < line.top - kSamePlace || origin.y() > line.bottom + kSamePlace)
            continue;
        const qsizetype at = line.text.indexOf(text);
        if (at >= span.from && at < span.to)
            return span.language;
    }
    return {};
}

bool LayoutGlyphs::find(const QPointF &origin, qreal width, const QString &text, ShapedText *glyphs)
{
    // A line qualifies when the origin lies within its box, widened by kSamePlace on each side,
    // and its text contains the drawn text.
    for (const Line &line : m_lines) {
        if (origin.y() < line.top - kSamePlace || origin.y() > line.bottom + kSamePlace ||
            origin.x() < line.left - kSamePlace || origin.x() > line.right + kSamePlace)
            continue;
        if (!line.text.contains(text))
            continue;
        const auto begin = m_glyphs.begin() + qsizetype(line.first);
        const auto end = m_glyphs.begin() + qsizetype(line.end);
        // The glyphs of a line are sorted by x, so this finds the first glyph at or right of the
        // origin minus the tolerance.
        auto first = std::lower_bound(begin, end, origin.x() - kSamePlace,
                                      [](const Glyph &g, qreal x) { return g.position.x() < x; });
        // The text starts with a glyph of its own where Qt draws it.
        if (first == end || std::abs(first->position.x() - origin.x()) > kSamePlace)
            continue;
        glyphs->fonts.clear();
        glyphs->glyphs.clear();
        std::vector<int> &runOfFont = m_runOfFont;
        std::vector<int> &fontOfRun = m_fontOfRun;
        // runOfFont maps a font index to its run in this result or -1; runs are numbered in the
        // order their fonts first appear, and fontOfRun maps them back.
        runOfFont.assign(m_fonts.size(), -1);
        fontOfRun.clear();
        // Glyphs are taken up to, but not including, the one that starts at the end of the drawn
        // width.
        for (auto g = first; g != end && g->position.x() < origin.x() + width - kSamePlace; ++g) {
            int &run = runOfFont[size_t(g->font)];
            if (run < 0) {
                run = int(glyphs->fonts.size());
                glyphs->fonts.push_back(m_fonts[size_t(g->font)]);
                fontOfRun.push_back(g->font);
            }
            // Offsets from where Qt draws the text; a superscript's origin
            // lies above the line's baseline, its glyphs do not.
            glyphs->glyphs.push_back({run,
                                      g->glyph,
                                      QPointF(g->position.x() - origin.x(), g->position.y() - line.baseline),
                                      0,
                                      0,
                                      {}});
        }
        // Nothing fell inside the width on this line, so the next line is tried.
        if (glyphs->glyphs.empty())
            continue;
        // Characters are matched through the cached glyph lookup of the font that each run draws
        // with.
        assignCharacters(text, *glyphs, nullptr, [&](int run, const QString &of, int at, int *length) {
            return glyphOf(fontOfRun[size_t(run)], of, at, length);
        });
        return true;
    }
    return false;
}

} // namespace engine
