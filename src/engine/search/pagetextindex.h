#pragma once

#include "engine/prepareddocument.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace engine {

// A place where a search hit stands: one piece per line it covers.
struct TextArea {
    int page = 0; // 0-based page index
    QRectF rect;  // screen units on the page
};

// The text of prepared pages as a reader sees it, to search in: the text
// items of every page in reading order, taken from their own laid-out
// documents (no rendering, no PDF). A word matches however the layout broke
// it: runs of blanks, line and paragraph breaks read as one blank, soft
// hyphens are left out, and a hyphen that ends a line before a small letter
// counts as a hyphenation ("Wärme-|dämmung" is found as "Wärmedämmung").
// Letter case is ignored; umlauts and ß match only themselves.
//
// Built once per document (the dialog builds it on the first search); a
// search then scans one string, fast enough to run on every key press in a
// report of hundreds of pages.
class PageTextIndex {
public:
    explicit PageTextIndex(const PreparedDocument &document);

    struct Match {
        int start = 0;  // in the index's text
        int length = 0;
        int page = 0;   // where the match begins, 0-based
    };

    // Every occurrence of query in reading order, none overlapping; none
    // for a query of blanks only.
    std::vector<Match> find(const QString &query) const;
    // Where a match stands on its pages (a match may run on to the next page).
    std::vector<TextArea> areas(const Match &match) const;

    int pageCount() const { return int(m_pageStart.size()) - 1; }
    // The searchable text of a page (0-based), text items separated by a blank.
    QString pageText(int page) const;

    // A query as the index compares it: blanks collapsed and trimmed, soft
    // hyphens removed.
    static QString normalizedQuery(const QString &query);

private:
    // Text of one item, a contiguous part of the index's text.
    struct Run {
        int start = 0; // in m_text
        int page = 0;
        const PreparedItem *item = nullptr;
    };
    void addItem(int page, const PreparedItem &item);
    void append(QChar c, int position);
    const Run &runAt(int textPosition) const;

    QString m_text;
    std::vector<int> m_position; // per character of m_text: its position in the item's document, -1 for a separator
    std::vector<Run> m_runs;
    std::vector<int> m_pageStart; // index of each page's first character, then the text's length
};

} // namespace engine
