#include "catalogue/costtable.h"

#include "catalogue/measurefolder.h"
#include "catalogue/tablefile.h"

QList<QStringList> readCostRows(const AppState &state, const QString &key)
{
    const TableGrid grid = readTableFile(state, textFolderFile(state, key, measurefiles::costs));
    QList<QStringList> rows;
    for (int r = 1; r <= kCostRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCostCells; ++c)
            cells << grid.cell(r, c);
        rows << cells;
    }
    return rows;
}

int costRowHeight(int textWidth)
{
    return 20 * (1 + qMax(0, textWidth) / 225);
}
