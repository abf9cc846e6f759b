#pragma once

#include "engine/layout/bandlayout.h"
#include "engine/prepareddocument.h"
#include "engine/template/templatemodel.h"

#include <optional>

namespace engine {

// Puts laid-out bands onto prepared pages, top to bottom. A band that does
// not fit in the rest of the page starts a new page. A band taller than a
// whole page, or one that allows splitting, is cut between two lines of its
// text and continues on the next page; nothing is clipped and no line is lost.
// The page footer, if any, stands at the bottom of every page. Every band
// is also kept whole in the document's bands (PreparedBand).
class Paginator {
public:
    Paginator(PreparedDocument &document, const TemplatePage &page, std::optional<LaidOutBand> footer);

    // next: the height that must follow a band kept with the next one on
    // the same page (the next band, or its first part when it may split).
    void place(LaidOutBand band, qreal next = 0);
    // Ends the last page; a template page always gives at least one page.
    void finish();

private:
    void startPage();
    void put(std::vector<PreparedItem> &items, qreal top);

    PreparedDocument &m_document;
    const TemplatePage &m_page;
    std::optional<LaidOutBand> m_footer;
    std::shared_ptr<const std::vector<PreparedItem>> m_footerItems;
    // The band being placed, kept whole for flowing outputs; it is recorded
    // where its first part is put.
    std::optional<PreparedBand> m_pendingBand;
    bool m_firstBand = true;
    qreal m_left = 0;
    qreal m_bodyTop = 0;
    qreal m_bodyBottom = 0;
    qreal m_y = 0;
    bool m_pageOpen = false;
    bool m_pageEmpty = true;
    int m_bandRow = 0;
};

// The two parts of a band cut at `available` screen units below its top.
// `first` is empty when nothing could be placed above the cut; with force,
// something always is (a line taller than the space is cut anyway).
struct BandSplit {
    LaidOutBand first;
    LaidOutBand rest;
    bool textCut = false; // a text was cut, so its first lines stay above
};
BandSplit splitBand(const LaidOutBand &band, qreal available, bool force);

// Finds, once, where each text of the band may be cut; the parts a split
// makes share them (PreparedText::breaks).
void attachTextBreaks(LaidOutBand &band);

} // namespace engine
