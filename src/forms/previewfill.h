#pragma once

#include <QString>
#include <QStringList>

struct AppState;
class UserDialogs;
class ProsConsGrid;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTextEdit;

// Fill the preview's lists and grids from a measure's files (key = measure
// key). Used by the preview on every selection and by the editing of a
// measure after its user changes are reset.

// The bullet (program directory + "/images/Bullet.bmp") in front of every
// item; a missing bullet is reported and the items are shown without it.
void fillProsConsGrid(ProsConsGrid &grid, const QStringList &items, const AppState &state,
                      UserDialogs &dialogs);
// Pros into the first grid, cons into the second (user folder first).
void showProsCons(ProsConsGrid &pros, ProsConsGrid &cons, const AppState &state, const QString &key,
                  UserDialogs &dialogs);
// The numbered construction layers, caret at the start.
void showConstructionList(QPlainTextEdit &memo, const AppState &state, const QString &key);
// Rows 1 to 8 of the costs grid from the cost table (row 0 is the grid's own
// header), column 4 "m²", then the row heights.
void showCostTable(QTableWidget &grid, const AppState &state, const QString &key);
// Rows 1 to the last: 20 px per started 225 px of the cost item's text width,
// and at least the height the word-wrapped cell texts need.
void fitCostRowHeights(QTableWidget &grid);

// Text with CR LF line breaks into a memo, caret at the start, nothing selected.
void setMemoText(QPlainTextEdit &memo, const QString &text);
void setMemoText(QTextEdit &memo, const QString &text);

// Loads a picture (format chosen by its extension) stretched into the label;
// false, with the label cleared, when it cannot be read.
bool showPicture(QLabel &image, const QString &path);
