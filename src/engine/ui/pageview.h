#pragma once

#include "engine/prepareddocument.h"
#include "engine/search/pagetextindex.h"
#include "engine/ui/pagerenderer.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The pages of a prepared document one below the other, as on a desk.
// Only the pages in sight are painted, each when it first comes into
// sight, and the last few are kept as pixmaps: a report of hundreds of
// pages opens at once and turns its pages without a wait, however many
// photos it holds. Pages are painted by the same code as the PDF.
// Search hits are marked over the painted pages, so marking them never
// paints a page again.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Page };
    // Rectangles to mark on a page (0-based), screen units on the page.
    using MarksOnPage = std::function<std::vector<QRectF>(int index)>;

    explicit PageView(const PreparedDocument &document, QWidget *parent = nullptr);

    int pageCount() const { return int(m_document.pages.size()); }
    // 1-based: the page last turned to, or scrolled to the middle of the view.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    qreal zoom() const { return m_zoom; } // screen pixels per screen unit
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();
    Fit fit() const { return m_fit; }

    // Brings a place into sight and makes its page the current one: a
    // height on a page (screen units from its top) at the top of the view,
    // or an area (a search hit) wherever it is fully seen.
    void showPlace(int index, qreal y);
    void showArea(const TextArea &area);

    // Marks hits on every page (as they come into sight) and the current
    // hit more strongly.
    void setMarks(MarksOnPage marks, std::vector<TextArea> current);

    const PageRenderer &renderer() const { return m_renderer; }
    // Paints page index (0-based) at the current zoom, as the view shows it.
    QImage renderPage(int index) const;

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSizeF pageSizeUnits(int index) const;
    QRect pageRect(int index) const; // in content pixels
    void relayout();
    int pageAtMiddle() const;
    std::pair<int, int> pagesInSight() const; // first and last index
    void renderAhead();
    void applyFit();
    void paintMarks(QPainter &painter, int index, const QRect &shown) const;
    void setCurrentIndexQuietly(int index);

    const PreparedDocument &m_document;
    std::vector<int> m_pageTops; // content pixels, one per page, then the total height
    int m_contentWidth = 0;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_current = 0;
    bool m_turning = false; // scrolling to a page, not by the user
    bool m_aheadScheduled = false;
    QCache<int, QPixmap> m_pages;
    PageRenderer m_renderer;
    MarksOnPage m_marks;
    std::vector<TextArea> m_currentMarks;
    int m_wheelZoom = 0; // angle delta of Ctrl+wheel not yet turned into a zoom step
};

} // namespace engine
