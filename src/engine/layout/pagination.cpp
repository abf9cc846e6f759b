#include "engine/layout/pagination.h"

#include "engine/layout/textlayout.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr qreal kTolerance = 0.01;

// The places where a text item may be cut: those found for its band, or
// found here for a band that did not come through the paginator.
std::shared_ptr<const std::vector<TextBreak>> breaksOf(const PreparedItem &item)
{
    if (item.text.breaks)
        return item.text.breaks;
    return std::make_shared<const std::vector<TextBreak>>(textBreaks(*item.text.document));
}

// The first of the (top to bottom) breaks that lies below the item's top.
std::vector<TextBreak>::const_iterator firstBelowTop(const std::vector<TextBreak> &breaks, const PreparedItem &item)
{
    return std::partition_point(breaks.begin(), breaks.end(), [&](const TextBreak &candidate) {
        return candidate.bottom <= item.text.documentTop + kTolerance;
    });
}

// Where a text item may be cut so that its part above lies within `limit`
// screen units of the item's top: the document offset of that cut and the
// first character below it; nullopt when not even one line fits. Found by
// halving, so that each page costs the logarithm of the text, not its length.
std::optional<TextBreak> lastBreakWithin(const PreparedItem &item, qreal limit)
{
    if (item.kind != PreparedItem::Kind::Text || !item.text.document)
        return std::nullopt;
    const auto breaks = breaksOf(item);
    const auto first = firstBelowTop(*breaks, item);
    const auto end = std::partition_point(first, breaks->cend(), [&](const TextBreak &candidate) {
        return candidate.bottom - item.text.documentTop <= limit + kTolerance;
    });
    if (end == first)
        return std::nullopt;
    return *std::prev(end);
}

std::optional<TextBreak> firstBreak(const PreparedItem &item)
{
    if (item.kind != PreparedItem::Kind::Text || !item.text.document)
        return std::nullopt;
    const auto breaks = breaksOf(item);
    const auto first = firstBelowTop(*breaks, item);
    if (first == breaks->cend())
        return std::nullopt;
    return *first;
}

} // namespace

void attachTextBreaks(LaidOutBand &band)
{
    for (PreparedItem &item : band.items)
        if (item.kind == PreparedItem::Kind::Text && item.text.document && !item.text.breaks)
            item.text.breaks = std::make_shared<const std::vector<TextBreak>>(textBreaks(*item.text.document));
}

BandSplit splitBand(const LaidOutBand &band, qreal available, bool force)
{
    BandSplit split;
    split.first.allowSplit = split.rest.allowSplit = band.allowSplit;
    // Each part of the rest remembers where it started in the band, so that
    // the rest keeps the band's arrangement below the cut.
    std::vector<std::pair<qreal, PreparedItem>> rest;

    // room: the height the upper part may take; a part taller than that (a
    // line or picture taller than the page) is reduced to fit.
    auto cutText = [&](const PreparedItem &item, const TextBreak &cut, qreal room) {
        const qreal consumed = cut.bottom - item.text.documentTop;
        PreparedItem upper = item;
        upper.rect.setHeight(consumed);
        upper.text.toPosition = cut.position;
        if (consumed > room + kTolerance) {
            upper.text.scale = room / consumed;
            upper.rect.setHeight(room);
            upper.rect.setWidth(item.rect.width() * upper.text.scale);
        }
        PreparedItem lower = item;
        lower.rect.setTop(item.rect.top() + consumed);
        lower.rect.setHeight(std::max<qreal>(0, item.rect.height() - consumed));
        lower.text.documentTop = cut.bottom;
        lower.text.fromPosition = cut.position;
        split.first.items.push_back(std::move(upper));
        split.textCut = true;
        if (lower.rect.height() > kTolerance)
            rest.emplace_back(lower.rect.top(), std::move(lower));
    };

    std::vector<const PreparedItem *> crossing;
    for (const PreparedItem &item : band.items) {
        if (item.rect.bottom() <= available + kTolerance) {
            split.first.items.push_back(item);
        } else if (item.rect.top() >= available - kTolerance) {
            rest.emplace_back(item.rect.top(), item);
        } else if (const auto cut = lastBreakWithin(item, available - item.rect.top())) {
            cutText(item, *cut, available - item.rect.top());
        } else {
            crossing.push_back(&item);
        }
    }
    if (force && split.first.items.empty()) {
        // Nothing fits even on an empty page: give each crossing item its
        // first line (or, for a picture, the whole frame) so that the page
        // is not left empty and the layout moves on.
        for (const PreparedItem *item : crossing) {
            const qreal room = available - item->rect.top();
            const auto cut = firstBreak(*item);
            if (cut && cut->top > item->text.documentTop + kTolerance) {
                // Paragraph spacing taller than the page: it ends at the
                // page break, and the text below it follows on this page.
                PreparedItem lower = *item;
                const qreal gap = cut->top - item->text.documentTop;
                lower.text.documentTop = cut->top;
                lower.rect.setTop(item->rect.top() + gap);
                lower.rect.setHeight(std::max<qreal>(0, item->rect.height() - gap));
                rest.emplace_back(lower.rect.top(), std::move(lower));
            } else if (cut) {
                cutText(*item, *cut, room);
            } else {
                PreparedItem whole = *item;
                if (whole.rect.height() > room + kTolerance) {
                    // A picture taller than the page, reduced to fit.
                    const qreal factor = room / whole.rect.height();
                    whole.rect.setSize(whole.rect.size() * factor);
                }
                split.first.items.push_back(std::move(whole));
            }
        }
    } else {
        for (const PreparedItem *item : crossing)
            rest.emplace_back(item->rect.top(), *item);
    }

    qreal restOrigin = std::numeric_limits<qreal>::max();
    for (const auto &[origin, item] : rest)
        restOrigin = std::min(restOrigin, origin);
    qreal firstBottom = 0;
    for (const PreparedItem &item : split.first.items)
        firstBottom = std::max(firstBottom, item.rect.bottom());
    split.first.height = std::min(available, firstBottom);
    if (rest.empty())
        return split;
    qreal restBottom = 0;
    for (auto &[origin, item] : rest) {
        item.rect.translate(0, -restOrigin);
        restBottom = std::max(restBottom, item.rect.bottom());
        split.rest.items.push_back(std::move(item));
    }
    split.rest.height = std::max(restBottom, band.height - restOrigin);
    return split;
}

Paginator::Paginator(PreparedDocument &document, const TemplatePage &page, std::optional<LaidOutBand> footer)
    : m_document(document), m_page(page), m_footer(std::move(footer))
{
    m_left = mmToUnits(page.marginsMm.left());
    m_bodyTop = mmToUnits(page.marginsMm.top());
    m_bodyBottom = mmToUnits(page.sizeMm.height() - page.marginsMm.bottom());
    if (m_footer) {
        m_bodyBottom -= m_footer->height;
        m_footerItems = std::make_shared<const std::vector<PreparedItem>>(m_footer->items);
    }
    // A footer taller than the page would leave no room for anything; the
    // body keeps at least a quarter of the page.
    m_bodyBottom = std::max(m_bodyBottom, m_bodyTop + (mmToUnits(page.sizeMm.height()) - m_bodyTop) / 4);
}

void Paginator::startPage()
{
    PreparedPage page;
    page.sizeMm = m_page.sizeMm;
    page.marginsMm = m_page.marginsMm;
    if (m_footer) {
        page.footer = m_footer->items;
        for (PreparedItem &item : page.footer)
            item.rect.translate(m_left, m_bodyBottom);
    }
    m_document.pages.push_back(std::move(page));
    m_y = m_bodyTop;
    m_pageOpen = true;
    m_pageEmpty = true;
    m_bandRow = 0;
}

void Paginator::put(std::vector<PreparedItem> &items, qreal top)
{
    if (m_pendingBand) {
        m_pendingBand->page = int(m_document.pages.size()) - 1;
        m_pendingBand->top = top;
        m_document.bands.push_back(std::move(*m_pendingBand));
        m_pendingBand.reset();
    }
    PreparedPage &page = m_document.pages.back();
    for (PreparedItem &item : items) {
        item.rect.translate(m_left, top);
        item.bandRow = m_bandRow;
        page.items.push_back(std::move(item));
    }
    ++m_bandRow;
    m_pageEmpty = false;
}

void Paginator::place(LaidOutBand band, qreal next)
{
    if (!m_pageOpen)
        startPage();
    m_pendingBand = PreparedBand{};
    m_pendingBand->items = band.items;
    m_pendingBand->height = band.height;
    m_pendingBand->allowSplit = band.allowSplit;
    m_pendingBand->keepWithNext = band.keepWithNext;
    m_pendingBand->startsPage = std::exchange(m_firstBand, false);
    m_pendingBand->sizeMm = m_page.sizeMm;
    m_pendingBand->marginsMm = m_page.marginsMm;
    m_pendingBand->footer = m_footerItems;
    const qreal bodyHeight = m_bodyBottom - m_bodyTop;
    // A heading band does not stay behind alone at the foot of a page.
    if (band.keepWithNext && !m_pageEmpty && band.height + next > m_bodyBottom - m_y + kTolerance &&
        band.height + next <= bodyHeight)
        startPage();
    for (;;) {
        const qreal available = m_bodyBottom - m_y;
        if (band.height <= available + kTolerance) {
            put(band.items, m_y);
            m_y += band.height;
            return;
        }
        // Keep a band together when it fits on a page of its own.
        if (!m_pageEmpty && !band.allowSplit && band.height <= bodyHeight + kTolerance) {
            startPage();
            continue;
        }
        attachTextBreaks(band);
        BandSplit split = splitBand(band, available, m_pageEmpty);
        // A heading above a text that would not start on this page goes
        // with it to the next page. A cut between whole objects lower down
        // (beneath the shorter of two columns, say) is no such heading: that
        // part stays here.
        constexpr qreal kHeadingOnly = 60;
        if (!m_pageEmpty && !split.textCut && split.first.height < kHeadingOnly) {
            startPage();
            continue;
        }
        if (split.first.items.empty()) {
            // On an empty page this only happens when the band's top part
            // holds nothing: drop that empty space and go on with the rest.
            if (m_pageEmpty)
                band = std::move(split.rest);
            else
                startPage();
            continue;
        }
        put(split.first.items, m_y);
        if (split.rest.items.empty())
            return;
        startPage();
        band = std::move(split.rest);
    }
}

void Paginator::finish()
{
    if (!m_pageOpen)
        startPage();
    m_pageOpen = false;
}

} // namespace engine
