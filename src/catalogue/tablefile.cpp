#include "catalogue/tablefile.h"

#include "app/appstate.h"
#include "app/textfiles.h"

namespace {

bool inGrid(int row, int cell)
{
    return row >= 0 && row < TableGrid::kRows && cell >= 0 && cell < TableGrid::kCells;
}

QString cleanCellText(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Ten passes reduce runs of up to 1024 blanks, as the stored tables need.
    for (int i = 0; i < 10; ++i)
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return trimControl(text);
}

} // namespace

const QString &TableGrid::cell(int row, int cell) const
{
    static const QString empty;
    return inGrid(row, cell) ? m_cells[row * kCells + cell] : empty;
}

void TableGrid::setCell(int row, int cell, const QString &text)
{
    if (inGrid(row, cell))
        m_cells[row * kCells + cell] = text;
}

void TableGrid::clear()
{
    m_cells.fill(QString());
}

TableGrid parseTableText(const QString &source)
{
    static const QLatin1String open("<td"), close("</td>"), rowEnd("</tr>");
    QString t = source;
    t.replace(QLatin1String("<th"), QLatin1String("<td"));
    t.replace(QLatin1String("</th>"), QLatin1String("</td>"));

    TableGrid grid;
    int row = 0, cell = 0;
    // A cursor instead of cutting the text keeps long files linear.
    qsizetype pos = t.indexOf(open);
    while (pos >= 0) {
        pos += open.size();
        const qsizetype gt = t.indexOf(QLatin1Char('>'), pos);
        if (gt < 0)
            break; // the tag never closes: nothing more to read
        const qsizetype end = t.indexOf(close, gt + 1);
        const qsizetype textEnd = end < 0 ? t.size() : end;
        grid.setCell(row, cell, cleanCellText(t.mid(gt + 1, textEnd - gt - 1)));
        if (end < 0)
            break; // a cell without "</td>" takes the rest of the text
        pos = end + 1;
        const qsizetype nextCell = t.indexOf(open, pos);
        const qsizetype nextRowEnd = t.indexOf(rowEnd, pos);
        if (nextCell >= 0 && (nextRowEnd < 0 || nextCell > nextRowEnd)) {
            row = qMin(row + 1, TableGrid::kRows); // beyond the grid: dropped
            cell = 0;
        } else {
            cell = qMin(cell + 1, TableGrid::kCells);
        }
        pos = nextCell;
    }
    return grid;
}

TableGrid readTableFile(const AppState &state, const QString &path)
{
    return parseTableText(state.readDataText(path));
}
