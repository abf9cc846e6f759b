#pragma once

#include <QString>
#include <array>

struct AppState;

// The cells of one HTML table file: 25 rows of 5 cells, (row, cell) counted
// from 0. Cells the file does not reach hold the empty text; reads and writes
// outside the grid are ignored (an out-of-range read gives the empty text).
class TableGrid {
public:
    static constexpr int kRows = 25;
    static constexpr int kCells = 5;

    const QString &cell(int row, int cell) const;
    void setCell(int row, int cell, const QString &text);
    void clear();

private:
    std::array<QString, kRows * kCells> m_cells;
};

// Parses the text of a table file (as readTextFile gives it). A cell opens
// with "<td" or "<th" (attributes up to the next ">") and closes with "</td>"
// or "</th>"; inner markup stays in the cell text. Tabs become blanks, runs
// of blanks are reduced, the text is trimmed. A row ends when the next cell
// opens behind the next "</tr>" (or when no "</tr>" follows at all). Rows
// beyond 25 and cells beyond 5 are dropped.
TableGrid parseTableText(const QString &text);

// Reads a table file (decoded with encoded data); a missing file gives an empty grid.
TableGrid readTableFile(const AppState &state, const QString &path);
