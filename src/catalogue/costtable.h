#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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

// A cost value as consultants write it, in German notation: "70", "1.130",
// "1.234,50", "12,5"; blanks around it are forgiven, a leading "-" is a
// credit. The value in cents; nullopt for anything else ("ca. 10", "10 €",
// "1234.50") and for the empty text.
std::optional<qint64> parseCostValue(const QString &text);
// Cents in the same notation: thousands with ".", and ",cc" when asked for
// or when there are cents.
QString formatCostValue(qint64 cents, bool withCents);

// The costs grid as saving leaves it. rows: the grid's rows as the writer
// takes them, row 0 the header ("Baukosen", "Von", "€ / Einheit", "Bis",
// "Einheit"), then the cost rows. Where a row's item reads "Summe", that row
// is worked out anew from the lines above it: "Von" and "Bis" are their
// sums, "€ / Einheit" the mean of the two, rounded to whole euros (to cents
// as soon as a value has any). Every filled line goes above "Summe", in its
// order (a line typed into an empty row below it too), empty rows go last.
// A value in "Von", "€ / Einheit" or "Bis" that is not a number is refused:
// error names the cell by its row's item and its column, and nothing is to
// be saved.
struct CostRowsForSaving {
    QList<QStringList> rows; // the rows to save and show; empty when refused
    QString error;           // German, for the user; empty when the rows may be saved
    int errorRow = -1;       // the refused cell, as an index into the rows given
    int errorColumn = -1;
};
CostRowsForSaving costRowsForSaving(const QList<QStringList> &rows);
