/*
 * Shows a prepared document's pages stacked in one scrolling column at a chosen zoom, with marked
 * text areas drawn over them. relayout computes each page's top in content pixels, plus one entry
 * past the end, and both painting and the current-page logic search that list. Rendered pages are
 * kept as pixmaps by index and are discarded on every relayout, and an idle timer renders the
 * neighbours of the visible pages one at a time. m_current is 1-based, and m_turning stops scrolls
 * made by the code itself from recomputing it.
 */
#include "engine/ui/pageview.h"

#include "engine/units.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <cmath>

namespace engine {
namespace {

constexpr int kGap = 12;        // pixels around and between pages
// Each pixmap is inserted at cost 1, so at most eight rendered pages are held.
constexpr int kKeptPages = 8;   // rendered pages kept as pixmaps
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8;
constexpr qreal kZoomStep = 1.25;
constexpr int kWheelStep = 120; // one notch of a mouse wheel
// Both mark colours are multiplied onto the page, see paintMarks.
const QColor kMark(255, 230, 0);
const QColor kCurrentMark(255, 140, 0);

} // namespace

PageView::PageView(const PreparedDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document), m_pages(kKeptPages), m_renderer(document)
{
    viewport()->setAutoFillBackground(true);
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(desk);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Seiten"));
    relayout();
    // relayout has already sized the scroll range, so the view opens at the top with page 1
    // current, or page 0 when there are no pages.
    m_current = pageCount() > 0 ? 1 : 0;
}

QSizeF PageView::pageSizeUnits(int index) const
{
    return m_renderer.pageSizeUnits(index);
}

void PageView::relayout()
{
    // Pixmaps were rendered at the old zoom, so they are dropped.
    m_pages.clear();
    m_pageTops.clear();
    int top = kGap;
    m_contentWidth = 0;
    for (int index = 0; index < pageCount(); ++index) {
        const QSizeF size = pageSizeUnits(index) * m_zoom;
        m_pageTops.push_back(top);
        top += qCeil(size.height()) + kGap;
        m_contentWidth = std::max(m_contentWidth, qCeil(size.width()) + 2 * kGap);
    }
    // Two pages 100 and 200 pixels tall give tops 12, 124 and 336; the last entry is the content
    // height, gap below included.
    m_pageTops.push_back(top);
    const QSize view = viewport()->size();
    // A new range may move the view (clamped near the end, when the window
    // grows): the page the reader went to stays current until they scroll.
    const bool turning = std::exchange(m_turning, true);
    verticalScrollBar()->setRange(0, std::max(0, top - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 10));
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    m_turning = turning;
    viewport()->update();
}

QRect PageView::pageRect(int index) const
{
    const QSizeF size = pageSizeUnits(index) * m_zoom;
    const int width = qCeil(size.width());
    // Centred in the wider of the content and the viewport, never closer than kGap to the left
    // edge. The rectangle is in content coordinates, before scrolling.
    const int left = std::max(kGap, (std::max(m_contentWidth, viewport()->width()) - width) / 2);
    return QRect(left, m_pageTops[size_t(index)], width, qCeil(size.height()));
}

int PageView::pageAtMiddle() const
{
    if (pageCount() == 0)
        return 0;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    // The sentinel is left out of the search. With tops 12, 124 and 336 and a middle at 130, no
    // top in [12, 124] exceeds 130, so index 1 (page 2) is chosen. A middle of 5 gives -1, which
    // is clamped to page 1.
    const auto after = std::upper_bound(m_pageTops.begin(), m_pageTops.end() - 1, middle);
    const int index = int(after - m_pageTops.begin()) - 1;
    return std::clamp(index, 0, pageCount() - 1) + 1;
}

void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    m_current = std::clamp(page, 1, pageCount());
    // The page's top just below the top of the view, or as far as the
    // scroll range allows near the end; the page asked for is current
    // even where the view cannot bring it to the middle.
    m_turning = true;
    // m_turning keeps scrollContentsBy from replacing the page just chosen with the page at the
    // middle.
    verticalScrollBar()->setValue(m_pageTops[size_t(m_current - 1)] - kGap);
    m_turning = false;
    emit currentPageChanged();
}

void PageView::setZoom(qreal zoom)
{
    // Read before relayout, which may move the view and with it the page at the middle.
    const int page = currentPage();
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    relayout();
    setCurrentPage(page);
}

void PageView::zoomIn()
{
    // An explicit zoom ends fitting, so later resizes keep it.
    m_fit = Fit::None;
    setZoom(m_zoom * kZoomStep);
}

void PageView::zoomOut()
{
    m_fit = Fit::None;
    setZoom(m_zoom / kZoomStep);
}

void PageView::fitToWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void PageView::fitInView()
{
    m_fit = Fit::Page;
    applyFit();
}

void PageView::applyFit()
{
    if (m_fit == Fit::None || pageCount() == 0)
        return;
    const QSizeF page = pageSizeUnits(std::max(0, currentPage() - 1));
    // Example: an 800 × 600 viewport leaves 776 × 576. A 595 × 842 page fits the width at about
    // 1.30, or the whole page at min(1.30, 0.68) = 0.68.
    const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * kGap, 2 * kGap);
    qreal zoom = room.width() / page.width();
    if (m_fit == Fit::Page)
        zoom = std::min(zoom, room.height() / page.height());
    // Resizes call this every time; skipping near-equal zooms avoids a relayout that would throw
    // away every pixmap.
    if (std::abs(zoom - m_zoom) > 1e-3)
        setZoom(zoom);
}

QImage PageView::renderPage(int index) const
{
    // Rendered at the widget's pixel ratio, so pages stay sharp on high-density screens.
    return m_renderer.render(index, m_zoom, devicePixelRatioF());
}

void PageView::setCurrentIndexQuietly(int index)
{
    // Converts a 0-based index to the 1-based m_current without scrolling and without a signal.
    m_current = std::clamp(index, 0, pageCount() - 1) + 1;
}

void PageView::showPlace(int index, qreal y)
{
    if (index < 0 || index >= pageCount())
        return;
    setCurrentIndexQuietly(index);
    m_turning = true;
    // y is in screen units from the page top, so it is scaled by the zoom and placed kGap below
    // the view's top.
    verticalScrollBar()->setValue(m_pageTops[size_t(index)] + qRound(y * m_zoom) - kGap);
    m_turning = false;
    emit currentPageChanged();
}

void PageView::showArea(const TextArea &area)
{
    if (area.page < 0 || area.page >= pageCount())
        return;
    const QRect page = pageRect(area.page);
    const QRectF rect(page.topLeft() + area.rect.topLeft() * m_zoom, area.rect.size() * m_zoom);
    // The visible part of the content, in the same content coordinates as rect.
    const QRect view(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
    // Left where it is when it is seen whole; otherwise brought to a third
    // of the view's height, where the eye looks for it.
    m_turning = true;
    if (rect.top() < view.top() || rect.bottom() > view.bottom())
        verticalScrollBar()->setValue(qRound(rect.top()) - viewport()->height() / 3);
    if (rect.left() < view.left() || rect.right() > view.right())
        horizontalScrollBar()->setValue(qRound(rect.center().x()) - viewport()->width() / 2);
    m_turning = false;
    setCurrentIndexQuietly(area.page);
    emit currentPageChanged();
}

// Marks are painted over the cached pixmaps on every paint, so only a repaint is needed.
void PageView::setMarks(MarksOnPage marks, std::vector<TextArea> current)
{
    m_marks = std::move(marks);
    m_currentMarks = std::move(current);
    viewport()->update();
}

void PageView::paintMarks(QPainter &painter, int index, const QRect &shown) const
{
    const auto mark = [&](const QRectF &rect, const QColor &color) {
        // Mark rectangles are in page units: scaled by the zoom and offset by where the page is
        // drawn.
        painter.fillRect(QRectF(shown.topLeft() + rect.topLeft() * m_zoom, rect.size() * m_zoom), color);
    };
    // Multiplied, so that the text stays black on the coloured ground.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    if (m_marks) {
        for (const QRectF &rect : m_marks(index))
            mark(rect, kMark);
    }
    for (const TextArea &area : m_currentMarks) {
        if (area.page == index)
            mark(area.rect, kCurrentMark);
    }
    painter.restore();
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Event coordinates are in the viewport, while page rectangles are in the content, so the
    // event rectangle is shifted by the scroll offset.
    const QRect visible = event->rect().translated(offset);
    // Starts from the page whose span holds the top visible line and stops at the first page below
    // the visible area.
    const auto first = std::upper_bound(m_pageTops.begin(), m_pageTops.end() - 1, visible.top());
    for (int index = std::max(0, int(first - m_pageTops.begin()) - 1); index < pageCount(); ++index) {
        const QRect rect = pageRect(index);
        if (rect.top() > visible.bottom())
            break;
        if (!rect.intersects(visible))
            continue;
        QPixmap *pixmap = m_pages.object(index);
        if (!pixmap) {
            // Rendered on first sight; the cache takes ownership of the new pixmap.
            pixmap = new QPixmap(QPixmap::fromImage(renderPage(index)));
            m_pages.insert(index, pixmap);
        }
        const QRect shown = rect.translated(-offset);
        painter.fillRect(shown.translated(2, 2), QColor(80, 80, 80)); // a shadow
        painter.drawPixmap(shown.topLeft(), *pixmap);
        paintMarks(painter, index, shown);
    }
    // At most one look-ahead is queued at a time, however many paints come before it runs.
    if (!m_aheadScheduled) {
        m_aheadScheduled = true;
        QTimer::singleShot(0, this, &PageView::renderAhead);
    }
}

std::pair<int, int> PageView::pagesInSight() const
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // Both ends use the same search as pageAtMiddle and give 0-based indices. With no pages the
    // result is meaningless, and renderAhead returns before asking.
    const auto first = std::upper_bound(m_pageTops.begin(), m_pageTops.end() - 1, top);
    const auto last = std::upper_bound(m_pageTops.begin(), m_pageTops.end() - 1, bottom);
    return {std::max(0, int(first - m_pageTops.begin()) - 1),
            std::min(pageCount() - 1, int(last - m_pageTops.begin()) - 1)};
}

void PageView::renderAhead()
{
    m_aheadScheduled = false;
    if (pageCount() == 0)
        return;
    // While the reader looks at a page, the next one (and the one before)
    // is painted, so turning the page only shows it. One page per call
    // keeps the window answering.
    const auto [first, last] = pagesInSight();
    // The page after the visible ones is tried before the page above. After one render the method
    // queues itself again, so events are handled between pages, and it stops once both neighbours
    // are cached.
    for (const int index : {last + 1, first - 1}) {
        if (index < 0 || index >= pageCount() || m_pages.contains(index))
            continue;
        m_pages.insert(index, new QPixmap(QPixmap::fromImage(renderPage(index))));
        m_aheadScheduled = true;
        QTimer::singleShot(0, this, &PageView::renderAhead);
        return;
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width may change the centring and the scroll ranges; in a fit mode the zoom then follows
    // the new size.
    relayout();
    applyFit();
}

void PageView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Ctrl+wheel zooms as in a PDF viewer; a touchpad sends small deltas,
    // which add up to whole steps.
    m_wheelZoom += event->angleDelta().y();
    for (; m_wheelZoom >= kWheelStep; m_wheelZoom -= kWheelStep)
        zoomIn();
    for (; m_wheelZoom <= -kWheelStep; m_wheelZoom += kWheelStep)
        zoomOut();
    event->accept();
}

void PageView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // Only a scroll made by the user moves the current page to the page at the middle. Every
    // scroll still emits the signal.
    if (!m_turning)
        m_current = pageAtMiddle();
    emit currentPageChanged();
}

} // namespace engine
