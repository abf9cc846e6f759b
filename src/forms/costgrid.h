#pragma once

#include <QObject>

class QBrush;
class QPainter;
class QStyleOptionViewItem;
class QTableWidget;
class QModelIndex;

// The costs grid of the BBSR preview (SgTabelle): five columns, the header
// row 0 (not editable) and the cost rows 1 to 8, editable in every cell. A
// cost row's text wraps at word boundaries inside its cell, and the row grows
// by 20 pixels per 225 pixels of cost-item text once the user leaves the
// cell, presses Enter or selects another cell.
class CostGrid : public QObject {
    Q_OBJECT
public:
    // Sets up columns, header texts and widths; the grid becomes the parent.
    CostGrid(QTableWidget &grid, const QBrush &headerBackground);

    // Cost rows: the cell's text and one blank, word-wrapped, vertically
    // centred; left-aligned in column 0, centred in columns 1 to 4.
    void SgTabelleDrawCell(QPainter &painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;
    void SgTabelleSelectCell();
    void SgTabelleExit();
    // Enter fits the rows as leaving the grid does; every key passes on unchanged.
    void SgTabelleKeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void repaintAndFitRows();

    QTableWidget &m_grid;
};
