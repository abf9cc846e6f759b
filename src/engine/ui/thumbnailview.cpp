/*
 * Serves the report's pages to a list view as numbered rows with thumbnail pictures, and paints
 * those pictures lazily. When the view asks the model for a row's decoration and no picture exists
 * yet, the model notes the row in a wanted list and hands back a blank white sheet. After each
 * paint, and after each scroll, the view queues one zero-delay timer call. That call paints the
 * most recently wanted row still inside the viewport and sends dataChanged, and the repaint that
 * follows can note further rows. The view also turns clicks, activation and current-row changes
 * into 1-based pageChosen requests, except while it is following a page set from outside.
 */
#include "engine/ui/thumbnailview.h"

#include "engine/ui/pagerenderer.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace engine {
namespace {

// The width of every thumbnail; the height follows from the first page's proportions.
constexpr int kThumbnailWidth = 110; // pixels

// The current page framed in the selection colour; the usual selection
// would tint the page itself, which then looks like a coloured sheet.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain(option);
        // The item is first drawn with selection and focus removed, so the page picture keeps its
        // own colours; the frame drawn afterwards is the only sign of selection.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_Selected))
            return;
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        // The rectangle of the decoration, which is where the page picture was drawn, so the frame
        // lands around the picture and not around the number below it.
        const QRect page = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, option.widget);
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
        painter->setBrush(Qt::NoBrush);
        // The rectangle is widened by two pixels at the top and left and one at the bottom and
        // right, so the 3-pixel pen sits around the picture's edge.
        painter->drawRect(page.adjusted(-2, -2, 1, 1));
        painter->restore();
    }
};

} // namespace

// The pages as list rows: the page number as text, the thumbnail as
// decoration once painted, a blank sheet until then. Asking for a missing
// thumbnail only notes the row; the view paints it soon after.
class ThumbnailModel : public QAbstractListModel {
public:
    explicit ThumbnailModel(const PageRenderer &renderer, QObject *parent)
        : QAbstractListModel(parent), m_renderer(renderer), m_thumbnails(size_t(renderer.pageCount()))
    {
        // The first page sets the scale for every thumbnail; an empty report falls back to 210 by
        // 297 units.
        const QSizeF page = renderer.pageCount() > 0 ? renderer.pageSizeUnits(0) : QSizeF(210, 297);
        m_zoom = kThumbnailWidth / page.width();
        // Example: a page 210 units wide gives a zoom of 110 / 210 ≈ 0.524, and a 297-unit height
        // becomes 155.6, which toSize rounds to a 110 by 156 blank.
        m_blank = QPixmap((page * m_zoom).toSize());
        m_blank.fill(Qt::white);
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_renderer.pageCount();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return QString::number(row + 1);
        case Qt::AccessibleTextRole:
            return QObject::tr("Seite %1").arg(row + 1);
        case Qt::DecorationRole:
            // data() is const, so the wanted list is mutable. A row that is repainted several
            // times before rendering can be noted more than once; renderNext skips the repeats.
            if (!m_thumbnails[size_t(row)].isNull())
                return m_thumbnails[size_t(row)];
            m_wanted.push_back(row);
            return m_blank;
        default:
            return {};
        }
    }

    QSize iconSize() const { return m_blank.size(); }
    int renderedCount() const { return m_rendered; }

    // Paints the most recently wanted thumbnail that is still in sight.
    bool renderNext(const std::function<bool(int row)> &inSight, qreal pixelRatio)
    {
        // The list is taken from its end, so the rows asked for last (the ones just scrolled to)
        // are painted first. Rows that have left the viewport are dropped, and they are noted
        // again once they are painted back into sight.
        while (!m_wanted.empty()) {
            const int row = m_wanted.back();
            m_wanted.pop_back();
            if (!m_thumbnails[size_t(row)].isNull() || !inSight(row))
                continue;
            // The pixel ratio is passed along so the picture stays sharp on high-density screens
            // while keeping the same logical size.
            m_thumbnails[size_t(row)] = QPixmap::fromImage(m_renderer.render(row, m_zoom, pixelRatio));
            ++m_rendered;
            const QModelIndex changed = index(row);
            // The view repaints this row and asks data() again, which now returns the stored
            // picture.
            emit dataChanged(changed, changed, {Qt::DecorationRole});
            return true;
        }
        return false;
    }

    bool hasWanted() const { return !m_wanted.empty(); }

private:
    const PageRenderer &m_renderer;
    std::vector<QPixmap> m_thumbnails;
    mutable std::vector<int> m_wanted;
    QPixmap m_blank;
    qreal m_zoom = 1;
    int m_rendered = 0;
};

ThumbnailView::ThumbnailView(const PageRenderer &renderer, QWidget *parent)
    : QListView(parent), m_model(new ThumbnailModel(renderer, this))
{
    setModel(m_model);
    setItemDelegate(new ThumbnailDelegate(this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // One size for all: the view never asks every row for its size, so a
    // long report does not paint all its thumbnails to lay them out.
    setUniformItemSizes(true);
    // Taken from the blank sheet, so blank and painted thumbnails take the same space.
    setIconSize(m_model->iconSize());
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Example: with a 1-pixel frame and a 16-pixel scroll bar this is 110 + 2 + 24 + 16 = 152
    // pixels.
    setMinimumWidth(m_model->iconSize().width() + 2 * frameWidth() + 24 + verticalScrollBar()->sizeHint().width());
    setAccessibleName(tr("Seitenminiaturen"));

    // Rows are 0-based and pages 1-based, so every signal adds one.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { emit pageChosen(index.row() + 1); });
    connect(this, &QListView::activated, this,
            [this](const QModelIndex &index) { emit pageChosen(index.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // m_following is set while setCurrentPage moves the selection, so a page set from outside
        // is not reported back as the user's choice.
        if (!m_following && current.isValid())
            emit pageChosen(current.row() + 1);
    });
    // Rows asked for while painting are noted; they are painted after.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ThumbnailView::scheduleRendering);
}

ThumbnailView::~ThumbnailView() = default;

void ThumbnailView::setCurrentPage(int page)
{
    // Page 1 is row 0. A page outside the report gives an invalid index and changes nothing.
    const QModelIndex index = m_model->index(page - 1);
    if (!index.isValid() || index == currentIndex())
        return;
    // The flag only needs to cover setCurrentIndex, because currentChanged is emitted
    // synchronously inside that call.
    m_following = true;
    setCurrentIndex(index);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    m_following = false;
}

int ThumbnailView::renderedCount() const
{
    return m_model->renderedCount();
}

void ThumbnailView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (m_model->hasWanted())
        scheduleRendering();
}

void ThumbnailView::scheduleRendering()
{
    // Any number of paints and scrolls before the timer fires lead to a single renderNext call.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &ThumbnailView::renderNext);
}

void ThumbnailView::renderNext()
{
    // Cleared before rendering, so that the call to scheduleRendering below can queue the next
    // turn.
    m_scheduled = false;
    const QRect sight = viewport()->rect();
    // A row counts as in sight when its laid-out rectangle overlaps the viewport at all.
    const auto inSight = [&](int row) { return visualRect(m_model->index(row)).intersects(sight); };
    // Painting continues one thumbnail per turn as long as something was painted or rows are still
    // noted. When renderNext finds nothing to paint, it has emptied the list, and the chain stops.
    if (m_model->renderNext(inSight, devicePixelRatioF()) || m_model->hasWanted())
        scheduleRendering();
}

} // namespace engine
