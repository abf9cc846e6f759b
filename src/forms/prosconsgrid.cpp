#include "forms/prosconsgrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Draws the bullet centred in its column and level with the first text line,
// so that it stays in front of the item's first line in a tall wrapped row.
class BulletDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPixmap bullet = index.data(Qt::DecorationRole).value<QPixmap>();
        if (bullet.isNull())
            return;
        const int lineHeight = option.fontMetrics.height() + 2;
        const int x = option.rect.x() + (option.rect.width() - bullet.width()) / 2;
        const int y = option.rect.y() + qMax(0, (lineHeight - bullet.height()) / 2);
        painter->drawPixmap(x, y, bullet);
    }
};

} // namespace

ProsConsGrid::ProsConsGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setWordWrap(true);
    setItemDelegateForColumn(0, new BulletDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ProsConsGrid::setUpColumns()
{
    setColumnWidth(0, 16);
    setColumnWidth(1, 180);
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: white; }"));
    if (rowCount() > 0)
        setCurrentCell(0, 1);
}

void ProsConsGrid::setItems(const QStringList &items, const QPixmap &bullet)
{
    clearContents();
    setRowCount(items.isEmpty() ? 0 : items.size() + 1);
    for (int i = 0; i < items.size(); ++i) {
        auto *picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, bullet);
        picture->setFlags(Qt::ItemIsEnabled);
        setItem(i, 0, picture);
        auto *text = new QTableWidgetItem(items[i]);
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        setItem(i, 1, text);
    }
    fitRowsToContent();
}

void ProsConsGrid::fitRowsToContent()
{
    // Measured against the width the text is painted in: the view's own row
    // sizing wraps against a narrower width and leaves one-line rows too tall.
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int textWidth = qMax(1, columnWidth(1) - 2 * textMargin);
    const QFontMetrics metrics(font());
    const int lineRow = metrics.height() + 4;
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem *text = item(r, 1);
        const QRect needed = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap,
                                                  text ? text->text() : QString());
        setRowHeight(r, qMax(lineRow, needed.height() + 4));
    }
}
