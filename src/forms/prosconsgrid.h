#pragma once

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
};
