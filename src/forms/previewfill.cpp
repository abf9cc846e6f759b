/*
 * Reads a measure's files through the catalogue helpers and writes them into the preview widgets:
 * the pros-and-cons grids with their bullet, the construction list memo, the cost grid and its row
 * heights, and pictures in labels. Nothing is cached, so each call reads the files again. Paths go
 * through fsPath before they are read.
 */
#include "forms/previewfill.h"

#include "app/appstate.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "catalogue/costtable.h"
#include "catalogue/listfile.h"
#include "forms/prosconsgrid.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace {

QString memoLines(const QString &text)
{
    // Only CR LF pairs become LF; a lone CR stays in the text.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QImage readPicture(const QString &path)
{
    // A file that cannot be read or decoded gives a null image, which the callers test.
    QImageReader reader(fsPath(path));
    return reader.read();
}

void setCell(QTableWidget &grid, int row, int column, const QString &text)
{
    // An existing item keeps its own settings and only gets new text; an item is created only
    // where the cell is empty.
    if (QTableWidgetItem *item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

void fillProsConsGrid(ProsConsGrid &grid, const QStringList &items, const AppState &state,
                      UserDialogs &dialogs)
{
    // Read on every fill, so showProsCons reads the bullet twice and a missing file is reported
    // once per grid.
    const QImage bullet =
        readPicture(state.dirs.program + QStringLiteral("/images/") + QStringLiteral("Bullet.bmp"));
    if (bullet.isNull())
        dialogs.information(QStringLiteral("Die Datei 'Bullet.bmp' konnte nicht geöffnet werden."));
    grid.setItems(items, QPixmap::fromImage(bullet));
}

void showProsCons(ProsConsGrid &pros, ProsConsGrid &cons, const AppState &state, const QString &key,
                  UserDialogs &dialogs)
{
    const ProsCons lists = readProsCons(state, key);
    fillProsConsGrid(pros, lists.pros, state, dialogs);
    fillProsConsGrid(cons, lists.cons, state, dialogs);
}

void showConstructionList(QPlainTextEdit &memo, const AppState &state, const QString &key)
{
    setMemoText(memo, constructionListText(state, key));
}

void showCostTable(QTableWidget &grid, const AppState &state, const QString &key)
{
    // rows[r][c] is read for every r below kCostRows and c below kCostCells, so the table must
    // have at least that many rows and cells.
    const QList<QStringList> rows = readCostRows(state, key);
    // The grid is only grown, never shrunk, and row 0 is never written, so the grid's header row
    // stays.
    if (grid.rowCount() < kCostRows + 1)
        grid.setRowCount(kCostRows + 1);
    if (grid.columnCount() < kCostCells + 1)
        grid.setColumnCount(kCostCells + 1);
    for (int r = 0; r < kCostRows; ++r) {
        for (int c = 0; c < kCostCells; ++c)
            setCell(grid, r + 1, c, rows[r][c]);
        setCell(grid, r + 1, kCostCells, QStringLiteral("m²"));
    }
    fitCostRowHeights(grid);
}

void fitCostRowHeights(QTableWidget &grid)
{
    const QFontMetrics metrics(grid.font());
    const auto text = [&grid](int row, int column) {
        const QTableWidgetItem *item = grid.item(row, column);
        return item ? item->text() : QString();
    };
    for (int r = 1; r < grid.rowCount(); ++r) {
        // The cells wrap at word boundaries, so a text just short of 225 pixels
        // may already need a second line; the row never clips what it shows.
        int wrapped = 0;
        // Each cell is measured at its column width minus 4 with an unbounded height; the row
        // takes the tallest result plus 4, or costRowHeight of the first cell's one-line width if
        // that is larger.
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QRect needed = metrics.boundingRect(QRect(0, 0, qMax(1, grid.columnWidth(c) - 4), 1 << 20),
                                                      Qt::TextWordWrap, text(r, c) + QLatin1Char(' '));
            wrapped = qMax(wrapped, needed.height() + 4);
        }
        grid.setRowHeight(r, qMax(costRowHeight(metrics.horizontalAdvance(text(r, 0))), wrapped));
    }
}

void setMemoText(QPlainTextEdit &memo, const QString &text)
{
    memo.setPlainText(memoLines(text));
    // Caret to the start, so the memo shows the top of the new text.
    memo.moveCursor(QTextCursor::Start);
}

void setMemoText(QTextEdit &memo, const QString &text)
{
    memo.setPlainText(memoLines(text));
    memo.moveCursor(QTextCursor::Start);
}

bool showPicture(QLabel &image, const QString &path)
{
    const QImage picture = readPicture(path);
    if (picture.isNull()) {
        image.clear();
        return false;
    }
    // Scaled contents stretch the picture to the label's size without keeping its proportions.
    image.setScaledContents(true);
    image.setPixmap(QPixmap::fromImage(picture));
    return true;
}
