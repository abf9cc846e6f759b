/*
 * Builds and drives a 5-column, 9-row cost table. A delegate paints row 0 with the default drawing
 * and every other row through SgTabelleDrawCell. Closing a cell editor, changing the current cell,
 * the grid losing focus, and Return or Enter all lead to repaintAndFitRows. That call repaints the
 * viewport and then has fitCostRowHeights adjust the row heights. The event filter only watches
 * focus and key events and passes each one on to the grid.
 */
#include "forms/costgrid.h"

#include "forms/previewfill.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

class CostCellDelegate : public QStyledItemDelegate {
public:
    CostCellDelegate(const CostGrid &grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 keeps the default drawing, so the header background brush set on its items shows.
        if (index.row() == 0)
            QStyledItemDelegate::paint(painter, option, index); // the grid's own header drawing
        else
            m_grid.SgTabelleDrawCell(*painter, option, index);
    }

private:
    const CostGrid &m_grid;
};

} // namespace

// Parented to the grid, the object goes when the grid goes.
CostGrid::CostGrid(QTableWidget &grid, const QBrush &headerBackground) : QObject(&grid), m_grid(grid)
{
    grid.setColumnCount(5);
    grid.setRowCount(9);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // Read as UTF-8 because of the euro sign.
    const char *header[] = {"Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"};
    const int widths[] = {215, 50, 65, 50, 40};
    for (int c = 0; c < 5; ++c) {
        auto *item = new QTableWidgetItem(QString::fromUtf8(header[c]));
        item->setBackground(headerBackground);
        // The header flags leave out ItemIsEditable, so row 0 cannot be edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(0, c, item);
        grid.setColumnWidth(c, widths[c]);
    }
    auto *delegate = new CostCellDelegate(*this, &grid);
    // The delegate is the only one set on the table, so its closeEditor signal covers every cell
    // editor.
    grid.setItemDelegate(delegate);
    // Enter in the cell editor and leaving it both end here.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { SgTabelleExit(); });
    connect(&grid, &QTableWidget::currentCellChanged, this, [this] { SgTabelleSelectCell(); });
    grid.installEventFilter(this);
}

void CostGrid::SgTabelleDrawCell(QPainter &painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    // The delegate draws the whole cell itself, so the background and the selection colour are
    // filled here before the text.
    painter.fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter.setFont(option.font);
    const int alignment =
        Qt::TextWordWrap | Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    painter.drawText(option.rect.adjusted(2, 0, -2, 0), alignment,
                     index.data(Qt::DisplayRole).toString() + QLatin1Char(' '));
}

void CostGrid::repaintAndFitRows()
{
    m_grid.viewport()->update();
    // The repaint is requested before the heights are fitted; both steps run for every trigger
    // listed above.
    fitCostRowHeights(m_grid);
}

void CostGrid::SgTabelleSelectCell()
{
    repaintAndFitRows();
}

void CostGrid::SgTabelleExit()
{
    repaintAndFitRows();
}

void CostGrid::SgTabelleKeyDown(int key)
{
    // Return comes from the main keyboard and Enter from the keypad; both are handled alike.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SgTabelleExit();
}

bool CostGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A grid that goes loses the focus in its last moments, when only its
    // QWidget part is left (the cast fails then): there is nothing to fit.
    if (watched == &m_grid && qobject_cast<QTableWidget *>(watched)) {
        if (event->type() == QEvent::FocusOut)
            SgTabelleExit();
        else if (event->type() == QEvent::KeyPress)
            SgTabelleKeyDown(static_cast<QKeyEvent *>(event)->key());
    }
    // The base call returns false, so every event still reaches the grid and no key is swallowed.
    return QObject::eventFilter(watched, event);
}
