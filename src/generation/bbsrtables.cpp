#include "generation/bbsrtables.h"

#include "app/appstate.h"
#include "catalogue/measurefolder.h"
#include "catalogue/tablefile.h"
#include "generation/bbsrpages.h"
#include "generation/templatefiller.h"

namespace {

// These tables always come from the measure folder itself: the user's
// edited copies hold only the texts, lists and costs.
TableGrid measureTable(const PageBuilderContext &ctx, const QString &key, const char *fileName)
{
    return readTableFile(ctx.state, measureFolderFile(ctx.state, key, fileName));
}

QString note(const TableGrid &grid, int row)
{
    return grid.cell(row, 0) + QLatin1Char(' ') + grid.cell(row, 1);
}

bool rowIsEmpty(const TableGrid &grid, int row)
{
    for (int c = 0; c < 4; ++c)
        if (!grid.cell(row, c).isEmpty())
            return false;
    return true;
}

} // namespace

QString withFootnoteSuperscript(const QString &cell)
{
    if (cell.isEmpty() || cell == QLatin1String(" "))
        return cell;
    // The digit stands just before the first ")", a blank before the digit.
    const qsizetype close = cell.indexOf(QLatin1Char(')'));
    if (close < 2 || !cell.at(close - 1).isDigit() || cell.at(close - 2) != QLatin1Char(' '))
        return cell;
    return cell.left(close - 1) + QStringLiteral("<sup>") + cell.at(close - 1) + QStringLiteral("</sup>") +
           cell.mid(close + 1);
}

void fillThermalLines(const PageBuilderContext &ctx, const QString &key)
{
    const TableGrid grid = measureTable(ctx, key, measurefiles::thermalData);
    for (int row = 1; row <= 3; ++row) {
        ctx.access.setMemoText(QStringLiteral("L%1").arg(row), grid.cell(row, 0));
        ctx.access.setMemoText(QStringLiteral("D%1").arg(row), grid.cell(row, 1));
    }
    // This measure's thermal values cannot be given as lines: a note stands instead.
    if (plainMeasureId(ctx.state, key) == QLatin1String("awm5")) {
        for (int row = 0; row <= 3; ++row) {
            ctx.access.hideMemo(QStringLiteral("L%1").arg(row));
            ctx.access.hideMemo(QStringLiteral("D%1").arg(row));
        }
    } else {
        ctx.access.hideMemo(QStringLiteral("DSDNotiz"));
    }
}

void fillCostTable(const PageBuilderContext &ctx, const QString &key)
{
    TableGrid grid = readTableFile(ctx.state, textFolderFile(ctx.state, key, measurefiles::costs));
    for (int i = 1; i <= 8; ++i)
        for (int c = 0; c < 4; ++c)
            grid.setCell(i, c, withFootnoteSuperscript(grid.cell(i, c)));
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 4; ++j)
            ctx.access.setMemoText(QStringLiteral("BK%1%2").arg(i).arg(j), grid.cell(i, j - 1));
    // Rows 1 and 2 always print; each later row disappears when it is empty,
    // with the fifth memo of its row that no cell fills.
    for (int r = 8; r >= 3; --r) {
        if (!rowIsEmpty(grid, r))
            continue;
        for (int j = 1; j <= 5; ++j)
            ctx.access.hideMemo(QStringLiteral("BK%1%2").arg(r).arg(j));
    }
}

void fillApLegends(const PageBuilderContext &ctx, const QString &key)
{
    const TableGrid grid = measureTable(ctx, key, measurefiles::pictureLegend);
    const char *prefixes[] = {"a) ", "b) ", "c) "};
    for (int row = 0; row < 3; ++row) {
        const QString name = QStringLiteral("LegendeAP%1").arg(row + 1);
        if (grid.cell(row, 1).isEmpty())
            ctx.access.hideMemo(name);
        else
            ctx.access.setMemoText(name, QString::fromLatin1(prefixes[row]) + grid.cell(row, 1));
    }
}

void fillFootnotes(const PageBuilderContext &ctx, const QString &key)
{
    const TableGrid grid = measureTable(ctx, key, measurefiles::footnotes);
    ctx.access.setMemoText(QStringLiteral("Fussnote1"), QStringLiteral("2) ") + grid.cell(0, 1));
    // Notes that only point to the appendix are left out of the page.
    for (int row = 1; row <= 2; ++row) {
        const QString name = QStringLiteral("Fussnote%1").arg(row + 1);
        if (grid.cell(row, 1).contains(QLatin1String("Anhang")))
            ctx.access.hideMemo(name);
        else
            ctx.access.setMemoText(name, note(grid, row));
    }
}

void fillEconomicNotes(const PageBuilderContext &ctx, const QString &key)
{
    const TableGrid grid = measureTable(ctx, key, measurefiles::economicNotes);
    const int choice = ctx.state.print.contentChoice;
    const bool withoutCosts = choice == 2 || choice == 3;
    bool economyReached = false;
    for (int r = 0; r < 5; ++r) {
        const QString name = QStringLiteral("Fussnote2%1").arg(r + 1);
        ctx.access.setMemoText(name, note(grid, r));
        // The note on profitability and everything after it belong to the
        // whole-house roadmap, not to this page.
        economyReached = economyReached || grid.cell(r, 1).contains(QLatin1String("Wirtschaftlichkeit"));
        // Deductible costs mean nothing on a page printed without costs.
        const bool deduction = withoutCosts && grid.cell(r, 1).contains(QLatin1String("Abgezogen"));
        if (economyReached || deduction)
            ctx.access.hideMemo(name);
    }
}
