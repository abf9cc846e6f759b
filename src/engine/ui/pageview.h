#pragma once

#include "engine/paint/pagepainter.h"
#include "engine/prepareddocument.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <QPixmap>
#include <utility>
#include <vector>

namespace engine {

// The pages of a prepared document one below the other, as on a desk.
// Only the pages in sight are painted, each when it first comes into
// sight, and the last few are kept as pixmaps: a report of hundreds of
// pages opens at once and turns its pages without a wait, however many
// photos it holds. Pages are painted by the same code as the PDF.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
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

    // Paints page index (0-based) at the current zoom, as the view shows it.
    QImage renderPage(int index) const;

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, Page };
    QSizeF pageSizeUnits(int index) const;
    QRect pageRect(int index) const; // in content pixels
    void relayout();
    int pageAtMiddle() const;
    std::pair<int, int> pagesInSight() const; // first and last index
    void renderAhead();
    void applyFit();

    const PreparedDocument &m_document;
    std::vector<int> m_pageTops; // content pixels, one per page, then the total height
    int m_contentWidth = 0;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_current = 0;
    bool m_turning = false; // scrolling to a page, not by the user
    bool m_aheadScheduled = false;
    QCache<int, QPixmap> m_pages;
    // Recently decoded pictures: a photo is decoded when its page comes
    // into sight, and kept while its neighbours are shown.
    mutable QCache<quintptr, QImage> m_pictures;
    PagePaintOptions m_paintOptions;
};

} // namespace engine
