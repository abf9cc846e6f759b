#include "forms/prosconsgrid.h"

#include <QHeaderView>

ProsConsGrid::ProsConsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setWordWrap(true);
}

void ProsConsGrid::setUpColumns()
{
    setColumnWidth(0, 16);
    setColumnWidth(1, 180);
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: white; }"));
    if (rowCount() > 0)
        setCurrentCell(0, 1);
}
