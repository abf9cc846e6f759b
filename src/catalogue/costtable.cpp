/*
 * Reads the cost grid of a measure and prepares it for saving. Values in German notation are
 * parsed to cents, checked, and added up into the row that reads "Summe"; the mean of its two sums
 * is rounded as money is and written back in the same notation. Rows come out as filled lines,
 * then the sum, then empty rows. The first value that is not a number stops the work and names its
 * cell.
 */
#include "catalogue/costtable.h"

#include "catalogue/measurefolder.h"
#include "catalogue/tablefile.h"

#include <QRegularExpression>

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
    // A width of 450 starts the third block of 225 pixels, 450 / 225 = 2, so 20 * 3 = 60 pixels;
    // negative widths count as 0.
    return 20 * (1 + qMax(0, textWidth) / 225);
}

namespace {

constexpr int kItemCell = 0;
constexpr int kFromCell = 1;
constexpr int kMeanCell = 2;
constexpr int kToCell = 3;
constexpr int kValueCells[] = {kFromCell, kMeanCell, kToCell};

QString cellOf(const QList<QStringList> &rows, int row, int cell)
{
    // Rows or cells past the end read as empty text, so short rows need no padding here.
    return row < rows.size() && cell < rows[row].size() ? rows[row][cell] : QString();
}

bool isSumRow(const QStringList &row)
{
    // Matches "Summe" in any case, with blanks around it.
    return !row.isEmpty() &&
           row[kItemCell].trimmed().compare(QLatin1String("Summe"), Qt::CaseInsensitive) == 0;
}

// A row that holds nothing but, maybe, the unit the grid shows in every row.
bool isEmptyRow(const QStringList &row)
{
    for (int c = kItemCell; c <= kToCell; ++c)
        if (c < row.size() && !row[c].trimmed().isEmpty())
            return false;
    return true;
}

// Half a cent or half a euro goes away from zero, as one rounds money.
qint64 roundedHalf(qint64 twice, qint64 unit)
{
    // twice is from + to, so the result is their mean rounded to unit: with unit 100, 7000 + 7500
    // = 14500 gives (14500 + 100) / 200 * 100 = 7300, so 72,50 € becomes 73 €; with unit 1, 2501
    // gives 1251 cents.
    const qint64 magnitude = (qAbs(twice) + unit) / (2 * unit) * unit;
    return twice < 0 ? -magnitude : magnitude;
}

} // namespace

std::optional<qint64> parseCostValue(const QString &text)
{
    static const QRegularExpression german(
        QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = german.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString euros = m.captured(2);
    euros.remove(QLatin1Char('.'));
    if (euros.size() > 15)
        return std::nullopt; // beyond any building's costs, and beyond what the sums can hold
    // A single digit of cents means tenths: "12,5" becomes 1250 cents, and "1.234,50" becomes
    // 123450.
    const QString cents = m.captured(3).leftJustified(2, QLatin1Char('0'));
    const qint64 value = euros.toLongLong() * 100 + cents.toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

QString formatCostValue(qint64 cents, bool withCents)
{
    const qint64 magnitude = qAbs(cents);
    QString euros = QString::number(magnitude / 100);
    // Points go in from the right end leftwards, so earlier positions stay put: "1234567" becomes
    // "1234.567" and then "1.234.567".
    for (qsizetype i = euros.size() - 3; i > 0; i -= 3)
        euros.insert(i, QLatin1Char('.'));
    QString text = cents < 0 ? QLatin1Char('-') + euros : euros;
    if (withCents || magnitude % 100 != 0)
        text += QLatin1Char(',') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return text;
}

CostRowsForSaving costRowsForSaving(const QList<QStringList> &rows)
{
    CostRowsForSaving result;
    int sumRow = -1;
    // Only the first row reading "Summe" is the sum row; any later one is handled as an ordinary
    // line.
    for (int r = 1; r < rows.size() && sumRow < 0; ++r)
        if (isSumRow(rows[r]))
            sumRow = r;

    QList<int> lines, empty;
    qint64 from = 0, to = 0;
    bool cents = false;
    for (int r = 1; r < rows.size(); ++r) {
        if (r == sumRow)
            continue;
        if (isEmptyRow(rows[r])) {
            empty << r;
            continue;
        }
        lines << r;
        // Values under "€ / Einheit" are checked and may switch on cents, but only "Von" and "Bis"
        // are added up.
        for (int c : kValueCells) {
            const QString text = cellOf(rows, r, c);
            if (text.trimmed().isEmpty())
                continue; // a line may leave a value open
            const std::optional<qint64> value = parseCostValue(text);
            if (!value) {
                const QString item = cellOf(rows, r, kItemCell).trimmed();
                const QString column = cellOf(rows, 0, c).trimmed();
                result.error =
                    QStringLiteral("Der Wert \"%1\" in der Zeile \"%2\", Spalte \"%3\", ist keine Zahl.\n"
                                   "Bitte geben Sie eine Zahl ein, zum Beispiel 1.234,50.")
                        .arg(text.trimmed(), item.isEmpty() ? QStringLiteral("Zeile %1").arg(r) : item,
                             column.isEmpty() ? QStringLiteral("%1").arg(c + 1) : column);
                result.errorRow = r;
                result.errorColumn = c;
                return result;
            }
            // A comma alone asks for cents, so "12,00" keeps the sums at cent precision although
            // its value is whole euros.
            cents = cents || value.value() % 100 != 0 || text.contains(QLatin1Char(','));
            if (c == kFromCell)
                from += *value;
            else if (c == kToCell)
                to += *value;
        }
    }

    result.rows << rows.value(0);
    if (sumRow < 0) {
        // Without a sum there is nothing to work out, and no place to put lines above.
        result.rows = rows;
        return result;
    }
    for (int r : lines)
        result.rows << rows[r];
    QStringList sum = rows[sumRow];
    while (sum.size() <= kToCell)
        sum << QString();
    sum[kFromCell] = formatCostValue(from, cents);
    sum[kMeanCell] = formatCostValue(roundedHalf(from + to, cents ? 1 : 100), cents);
    sum[kToCell] = formatCostValue(to, cents);
    result.rows << sum;
    // Empty rows, including those that stood above the sum, follow it in their order.
    for (int r : empty)
        result.rows << rows[r];
    return result;
}
