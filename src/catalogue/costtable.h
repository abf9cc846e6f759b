#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;

// The construction costs of a measure ("TblBk.txt", user folder first): rows
// 1 to 8 of the table, cells 0 to 3 (cost item, from, per unit, to). The
// file's own header row 0 is not part of it. Always 8 rows of 4 cells; a
// missing file gives empty cells.
inline constexpr int kCostRows = 8;
inline constexpr int kCostCells = 4;
QList<QStringList> readCostRows(const AppState &state, const QString &key);

// Height in pixels of a cost row whose item text is textWidth pixels wide in
// the grid's font: 20 per started 225 pixels (20 below 225, 40 from 225 to 449 ...).
int costRowHeight(int textWidth);
