#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTableWidget>

// The grid of the pros-and-cons lists: a narrow picture column (the bullet)
// and a word-wrapped text column whose rows fit their content.
class ProsConsGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ProsConsGrid(QWidget *parent = nullptr);

    // Column 0: 16 px with the picture centred, column 1: 180 px,
    // white grid lines, the current cell on column 1, row 0.
    void setUpColumns();

    // Replaces every earlier entry: row i shows the bullet and item i; with
    // n items the grid has n + 1 rows, the last one empty (room for a new
    // entry); with no items it has none. A null bullet leaves column 0 empty.
    void setItems(const QStringList &items, const QPixmap &bullet);

    // Every row as high as its word-wrapped text needs in column 1.
    void fitRowsToContent();
};
