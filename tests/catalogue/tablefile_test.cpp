/*
 * Tests the table-text parser and the cost-table reader built on it. parseTableText fills a
 * TableGrid of fixed size, and cell() returns empty text for any position outside it. The cost
 * tests write measure fd1 into a fixture installation, both plain and encoded, and read it back
 * through readCostRows. They then change the stored bytes and add a user folder to see what the
 * reader picks up. costRowHeight is checked separately as a pure function of a width.
 */
#include "catalogue/costtable.h"
#include "catalogue/tablefile.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace {

// Collects one grid row as its kCells cell texts, so a whole row can be compared in one
// expectation.
QStringList row(const TableGrid &grid, int r)
{
    QStringList cells;
    for (int c = 0; c < TableGrid::kCells; ++c)
        cells << grid.cell(r, c);
    return cells;
}

} // namespace

TEST(ReadTableFile, HeaderCellsAttributesTabsAndBlanks)
{
    const TableGrid grid =
        parseTableText("<table> <tr><th>Kopf A</th><th class=\"r\">Kopf B</th></tr> "
                       "<tr><td>  eins \t  zwei   </td><td style=\"x\"><b>fett</b></td></tr> "
                       "<tr><td>r2</td><td></td><td>c2</td></tr> </table> ");
    // th cells count like td cells, and attributes on a cell tag are ignored.
    EXPECT_EQ(row(grid, 0), QStringList({"Kopf A", "Kopf B", "", "", ""}));
    // Runs of blanks and tabs inside a cell collapse to one blank and the ends are trimmed. Markup
    // inside a cell such as <b> is kept as text.
    EXPECT_EQ(row(grid, 1), QStringList({"eins zwei", "<b>fett</b>", "", "", ""}));
    // An empty td still takes its column, so "c2" lands in column 2, not column 1.
    EXPECT_EQ(row(grid, 2), QStringList({"r2", "", "c2", "", ""}));
    EXPECT_EQ(row(grid, 3), QStringList({"", "", "", "", ""}));
}

TEST(ReadTableFile, OversizedAndMalformedTablesStayInsideTheGrid)
{
    QString big;
    for (int r = 0; r < 30; ++r) {
        big += "<tr>";
        for (int c = 0; c < 8; ++c)
            big += QString("<td>%1/%2</td>").arg(r).arg(c);
        big += "</tr>";
    }
    const TableGrid grid = parseTableText(big);
    // The input has 30 rows of 8 cells, but the grid keeps only rows 0 to 24 and cells 0 to 4.
    // "24/4" is the last kept cell and the rest is dropped.
    EXPECT_EQ(grid.cell(24, 4), "24/4");
    EXPECT_EQ(grid.cell(0, 0), "0/0");
    EXPECT_EQ(grid.cell(25, 0), ""); // outside: empty, never a stray read
    EXPECT_EQ(grid.cell(1, 5), "");
    EXPECT_EQ(grid.cell(-1, -1), "");

    const struct {
        QString text;
        QStringList row0;
        QStringList row1;
    } cases[] = {
        {"<td>a</td><td>b</td>", {"a", "", "", "", ""}, {"b", "", "", "", ""}}, // no "</tr>" left: new row
        {"<td>a</td></tr><td>b</td>",
         {"a", "", "", "", ""},
         {"b", "", "", "", ""}}, // cell behind "</tr>": next row
        {"<td>a</td></tr><td>b",
         {"a", "", "", "", ""},
         {"b", "", "", "", ""}}, // unclosed cell takes the rest
        {"<tr><td>a</td><td>b</td></tr>", {"a", "b", "", "", ""}, {"", "", "", "", ""}},
        {"<td", {"", "", "", "", ""}, {"", "", "", "", ""}}, // tag never closes
        {"<th>x</th></tr>", {"x", "", "", "", ""}, {"", "", "", "", ""}},
        {"", {"", "", "", "", ""}, {"", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        const TableGrid g = parseTableText(c.text);
        EXPECT_EQ(row(g, 0), c.row0) << c.text.toStdString();
        EXPECT_EQ(row(g, 1), c.row1) << c.text.toStdString();
    }
}

TEST(CostTable, RowsOneToEightFromTheTextFolder)
{
    // Runs once plain and once encoded, so the reader must decode the installation's text itself.
    for (bool encoded : {false, true}) {
        measurefixture::Installation inst(encoded);
        measurefixture::writeMeasure(inst, "fd1", 3, false);
        const AppState state = inst.state();
        const QString key = state.measureKey("fd1");
        const QList<QStringList> rows = readCostRows(state, key);
        // readCostRows always returns eight rows of four cells. Rows the file does not fill come
        // back empty, as row index 7 shows.
        ASSERT_EQ(rows.size(), 8);
        EXPECT_EQ(rows[0], QStringList({"Gerüst fd1", "8", "10", "12"})) << encoded;
        EXPECT_EQ(rows[2], QStringList({"Fensterbänke anpassen", "20", "30", "40"}));
        EXPECT_EQ(rows[7], QStringList({"", "", "", ""}));

        // Written with one more CR before each line end: read the same.
        const QByteArray stored = measurefixture::readRaw(inst.dataPath("fd1/TblBk.txt"));
        // Turns every CR LF into CR CR LF. The rows must read back identical, so the reader drops
        // the extra carriage return.
        measurefixture::writeRaw(inst.dataPath("fd1/TblBk.txt"),
                                 QByteArray(stored).replace("\r\n", "\r\r\n"));
        EXPECT_EQ(readCostRows(state, key), rows);

        // A user folder without "TblBk.txt" gives empty costs, although the measure folder has them.
        inst.writeData("fd1/ucd/TblKon.txt", "<ul></ul>");
        for (const QStringList &r : readCostRows(state, key))
            EXPECT_EQ(r, QStringList({"", "", "", ""}));
    }
}

TEST(CostTable, RowHeightGrowsByTwentyPerStarted225Pixels)
{
    // The height is 20 for each started block of 225 pixels: 224 gives 20, 225 starts a second
    // block and gives 40, and 450 a third and gives 60. A negative width still gives the
    // single-block height of 20.
    const std::pair<int, int> cases[] = {{0, 20}, {224, 20}, {225, 40}, {449, 40}, {450, 60}, {-5, 20}};
    for (auto [width, height] : cases)
        EXPECT_EQ(costRowHeight(width), height) << width;
}
