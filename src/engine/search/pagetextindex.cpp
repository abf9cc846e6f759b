#include "engine/search/pagetextindex.h"

#include "engine/layout/rotatedcells.h"
#include "engine/layout/textlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace engine {
namespace {

constexpr QChar kLineSeparator(0x2028);

bool isHyphen(QChar c)
{
    return c == u'-' || c == QChar(0x2010);
}

// Whether the character at index of block is the last one of its line:
// the layout broke the line after it, or a line or paragraph break follows.
bool endsLine(const QTextBlock &block, int index)
{
    const QString text = block.text();
    if (index + 1 >= text.size() || text[index + 1] == kLineSeparator)
        return true;
    const QTextLayout *layout = block.layout();
    if (!layout)
        return false;
    const QTextLine line = layout->lineForTextPosition(index);
    return line.isValid() && line.lineNumber() + 1 < layout->lineCount() &&
           index + 1 == line.textStart() + line.textLength();
}

// The format of the character at position (in the document) of block.
QTextCharFormat formatAt(const QTextBlock &block, int position)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return {};
}

// The first character after index that is not a blank, looking into the
// next block when the line break was a paragraph's end.
QChar nextVisible(const QTextBlock &block, int index)
{
    const QString text = block.text();
    for (int i = index + 1; i < text.size(); ++i) {
        if (!text[i].isSpace())
            return text[i];
    }
    const QString next = block.next().isValid() ? block.next().text() : QString();
    for (const QChar c : next) {
        if (!c.isSpace())
            return c;
    }
    return {};
}

// The item's part of its document as rectangles of the page, one per line.
void addLineAreas(std::vector<TextArea> &areas, int page, const PreparedItem &item, int from, int to)
{
    const QTextDocument &document = *item.text.document;
    const QAbstractTextDocumentLayout *documentLayout = document.documentLayout();
    const qreal scale = item.text.scale;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = documentLayout->blockBoundingRect(block).topLeft();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const int lineStart = block.position() + line.textStart();
            const int start = std::max(from, lineStart);
            const int end = std::min(to, lineStart + line.textLength());
            if (start >= end)
                continue;
            const qreal x1 = line.cursorToX(start - block.position());
            const qreal x2 = line.cursorToX(end - block.position());
            // Document coordinates are layout units from the document's top;
            // the item shows the part from documentTop on, scaled.
            const QRectF inDocument(origin + QPointF(std::min(x1, x2), line.y()),
                                    QSizeF(std::abs(x2 - x1), line.height()));
            const QRectF units(inDocument.topLeft() / kLayoutScale - QPointF(0, item.text.documentTop),
                               inDocument.size() / kLayoutScale);
            areas.push_back({page, QRectF(units.topLeft() * scale, units.size() * scale)
                                       .translated(item.rect.topLeft())});
        }
    }
}

} // namespace

PageTextIndex::PageTextIndex(const PreparedDocument &document)
{
    for (int page = 0; page < int(document.pages.size()); ++page) {
        m_pageStart.push_back(int(m_text.size()));
        const PreparedPage &prepared = document.pages[size_t(page)];
        for (const auto *items : {&prepared.items, &prepared.footer}) {
            for (const PreparedItem &item : *items) {
                // Page counters are text only once resolved for a page; what
                // they say is in the page label anyway.
                if (item.kind == PreparedItem::Kind::Text && item.text.document &&
                    item.text.counterTemplate.isEmpty())
                    addItem(page, item);
            }
        }
    }
    m_pageStart.push_back(int(m_text.size()));
}

void PageTextIndex::append(QChar c, int position)
{
    if (c.isSpace()) {
        if (m_text.isEmpty() || m_text.back() == u' ')
            return;
        c = u' ';
    }
    m_text.append(c);
    m_position.push_back(position);
}

void PageTextIndex::addItem(int page, const PreparedItem &item)
{
    const QTextDocument &document = *item.text.document;
    const int from = std::max(0, item.text.fromPosition);
    const int to = item.text.toPosition < 0 ? document.characterCount() : item.text.toPosition;
    m_runs.push_back({int(m_text.size()), page, &item});
    bool joined = false; // a hyphenation was left out: the break after it is no blank
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QString text = block.text();
        const int blockStart = block.position();
        for (int i = std::max(0, from - blockStart); i < text.size() && blockStart + i < to; ++i) {
            const QChar c = text[i];
            if (c == QChar::SoftHyphen)
                continue;
            if (c.isSpace() || c == QChar::ObjectReplacementCharacter) {
                if (!joined)
                    append(u' ', blockStart + i);
                // A vertical cell's text, drawn turned, is found as any other.
                if (c == QChar::ObjectReplacementCharacter) {
                    for (const QString &line : turnedLines(formatAt(block, blockStart + i))) {
                        for (const QChar letter : line)
                            append(letter, blockStart + i);
                        append(u' ', blockStart + i);
                    }
                }
                continue;
            }
            if (isHyphen(c) && endsLine(block, i) && nextVisible(block, i).isLower()) {
                joined = true;
                continue;
            }
            joined = false;
            append(c, blockStart + i);
        }
        if (!joined && blockStart + text.size() < to)
            append(u' ', blockStart + int(text.size())); // the paragraph's end
    }
    append(u' ', -1);
}

QString PageTextIndex::normalizedQuery(const QString &query)
{
    QString normalized;
    for (const QChar c : query) {
        if (c == QChar::SoftHyphen)
            continue;
        if (c.isSpace()) {
            if (!normalized.isEmpty() && normalized.back() != u' ')
                normalized.append(u' ');
            continue;
        }
        normalized.append(c);
    }
    if (normalized.endsWith(u' '))
        normalized.chop(1);
    return normalized;
}

std::vector<PageTextIndex::Match> PageTextIndex::find(const QString &query) const
{
    std::vector<Match> matches;
    const QString needle = normalizedQuery(query);
    if (needle.isEmpty())
        return matches;
    for (qsizetype at = m_text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = m_text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive)) {
        const auto after = std::upper_bound(m_pageStart.begin(), m_pageStart.end() - 1, int(at));
        matches.push_back({int(at), int(needle.size()), int(after - m_pageStart.begin()) - 1});
    }
    return matches;
}

const PageTextIndex::Run &PageTextIndex::runAt(int textPosition) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), textPosition,
                                        [](int position, const Run &run) { return position < run.start; });
    return *(after - 1);
}

std::vector<TextArea> PageTextIndex::areas(const Match &match) const
{
    std::vector<TextArea> areas;
    const int end = std::min(match.start + match.length, int(m_text.size()));
    int at = match.start;
    while (at < end) {
        // The characters of one item: from the first to the last one that
        // stands in its document (blanks between items stand nowhere).
        const Run &run = runAt(at);
        const int runEnd = &run == &m_runs.back() ? int(m_text.size()) : (&run + 1)->start;
        int first = -1;
        int last = -1;
        for (; at < std::min(end, runEnd); ++at) {
            const int position = m_position[size_t(at)];
            if (position < 0)
                continue;
            if (first < 0)
                first = position;
            last = position;
        }
        if (first >= 0)
            addLineAreas(areas, run.page, *run.item, first, last + 1);
    }
    return areas;
}

QString PageTextIndex::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    const int start = m_pageStart[size_t(page)];
    return m_text.mid(start, m_pageStart[size_t(page) + 1] - start).trimmed();
}

} // namespace engine
