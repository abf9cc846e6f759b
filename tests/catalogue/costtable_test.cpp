/*
 * Checks the cost grid of a measure. parseCostValue reads German-notation amounts into whole cents
 * or refuses them, and formatCostValue writes cents back. costRowsForSaving checks every value,
 * closes up emptied rows, moves lines typed below "Summe" above it and works the sum out anew.
 * Each case edits a copy of one delivered grid, and the saved rows given back in must come out
 * unchanged. A refused value gives no rows, only a message naming its cell.
 */
#include "catalogue/costtable.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The header stays row 0 when saved, and its texts name the column in an error message: Von for
// column 1, € / Einheit for 2, Bis for 3.
const QStringList kHeader = {"Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"};
const QStringList kEmpty = {"", "", "", "", "m²"};

// The costs of the outer-wall measure "awm2" as delivered: six lines, "Summe", one empty row.
QList<QStringList> deliveredWall()
{
    // Row 0 is the header, rows 1 to 6 hold lines, row 7 the sum and row 8 is empty; every saved
    // grid keeps these nine rows. Summe holds the column sums of Von (143) and Bis (223) and, in
    // the middle, their mean, (143 + 223) / 2 = 183, not the middle column's own sum of 185.
    return {kHeader,
            {"Gerüst 2)", "12", "15", "18", "m²"},
            {"Untergrund prüfen und vorbereiten", "8", "12", "15", "m²"},
            {"Mineralwolle-WDVS 160 mm", "70", "85", "100", "m²"},
            {"Armierung und Oberputz", "30", "38", "45", "m²"},
            {"Fensterbänke und Anschlüsse", "15", "23", "30", "m²"},
            {"Sockeldämmung XPS", "8", "12", "15", "m²"},
            {"Summe", "143", "183", "223", "m²"},
            kEmpty};
}

QStringList items(const QList<QStringList> &rows)
{
    QStringList texts;
    for (const QStringList &row : rows)
        texts << row.value(0);
    return texts;
}

} // namespace

TEST(CostValues, GermanNotationIsReadAndEverythingElseRefused)
{
    // Values come out in cents. A dot counts only as a thousands mark before groups of three
    // digits, and a comma only before one or two decimals, so 1.5, 1.23, 12,345 and 1234.50 are
    // refused. Surrounding blanks are trimmed and a minus sign is read, but any word or unit is
    // refused, as is a number beyond the range of qint64.
    const struct {
        const char *text;
        std::optional<qint64> cents;
    } cases[] = {
        {"70", 7000},
        {"1.130", 113000},
        {"1.234,50", 123450},
        {"12,5", 1250},
        {" 8 ", 800},
        {"0,75", 75},
        {"-5", -500},
        {"1.000.000", 100000000},
        {"ca. 10", {}},
        {"10 €", {}},
        {"1234.50", {}},
        {"1.5", {}},
        {"12,345", {}},
        {"", {}},
        {"-", {}},
        {"10,-", {}},
        {"1 000", {}},
        {"1.23", {}},
        {"12.", {}},
        {",5", {}},
        {"99999999999999999999", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseCostValue(QString::fromUtf8(c.text)), c.cents) << c.text;
}

TEST(CostValues, AreWrittenInGermanNotation)
{
    // withCents forces two decimals. Without it decimals appear only when the cents are not zero,
    // so 5 gives 0,05 and 15300 gives 153.
    const struct {
        qint64 cents;
        bool withCents;
        const char *text;
    } cases[] = {
        {15300, false, "153"},           {113000, false, "1.130"}, {123450, false, "1.234,50"},
        {123400, true, "1.234,00"},      {5, false, "0,05"},       {-500, false, "-5"},
        {100000000, false, "1.000.000"}, {0, false, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatCostValue(c.cents, c.withCents), QString::fromUtf8(c.text)) << c.cents;
}

// What the consultant did to the cost grid, and what saving makes of it.
TEST(CostRowsForSaving, TheSumIsWorkedOutAnewAndNewLinesGoAboveIt)
{
    const struct Case {
        const char *name;
        std::function<void(QList<QStringList> &)> edit;
        QStringList sum;   // "Summe" as saved
        int sumRow;        // where it stands then
        QStringList order; // the items of rows 1 to 8 as saved
    } cases[] = {
        {"unchanged: the delivered sum stands",
         [](QList<QStringList> &) {},
         {"Summe", "143", "183", "223", "m²"},
         7,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Summe", ""}},
        {"a line raised by ten in each column",
         [](QList<QStringList> &r) {
             r[3] = {"Mineralwolle-WDVS 160 mm", "80", "95", "110", "m²"};
         },
         {"Summe", "153", "193", "233", "m²"},
         7,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Summe", ""}},
        {"a line typed into the empty row below the sum",
         [](QList<QStringList> &r) {
             // The sum moves down to row 8 so the new line stands above it. Von is 143 + 5 = 148,
             // Bis is 223 + 10 = 233, and the mean of 190,5 rounds up to 191.
             r[8] = {"Entsorgung", "5", "8", "10", "m²"};
         },
         {"Summe", "148", "191", "233", "m²"},
         8,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Entsorgung",
          "Summe"}},
        {"a line emptied: the rows close up",
         [](QList<QStringList> &r) { r[2] = kEmpty; },
         {"Summe", "135", "172", "208", "m²"},
         6,
         {"Gerüst 2)", "Mineralwolle-WDVS 160 mm", "Armierung und Oberputz", "Fensterbänke und Anschlüsse",
          "Sockeldämmung XPS", "Summe", "", ""}},
        {"cents and thousands: the sum shows cents, the mean to the cent",
         [](QList<QStringList> &r) {
             // Von is 143 − 12 + 1.012,50 = 1.143,50 and Bis is 223 − 18 + 1.018,25 = 1.223,25.
             // Their mean, 2.366,75 / 2 = 1.183,375, is kept to the cent as 1.183,38.
             r[1] = {"Gerüst 2)", "1.012,50", "1.015", "1.018,25", "m²"};
         },
         {"Summe", "1.143,50", "1.183,38", "1.223,25", "m²"},
         7,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Summe", ""}},
        {"a value left open counts nothing; an odd total rounds the mean up",
         [](QList<QStringList> &r) {
             // Von drops the 8 and counts the empty cell as nothing, giving 135. Bis is 223 − 15 +
             // 16 = 224, and the mean of 179,5 rounds up to 180.
             r[6] = {"Sockeldämmung XPS", "", "", "16", "m²"};
         },
         {"Summe", "135", "180", "224", "m²"},
         7,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Summe", ""}},
        {"a wrong sum typed by hand is replaced",
         [](QList<QStringList> &r) {
             // Values in the Summe row are not checked, so ca. 2 is not refused; the row is worked
             // out anew from the lines above.
             r[7] = {"Summe", "1", "ca. 2", "3", "m²"};
         },
         {"Summe", "143", "183", "223", "m²"},
         7,
         {"Gerüst 2)", "Untergrund prüfen und vorbereiten", "Mineralwolle-WDVS 160 mm",
          "Armierung und Oberputz", "Fensterbänke und Anschlüsse", "Sockeldämmung XPS", "Summe", ""}},
    };
    // For an emptied row 2 the gap closes and the sum moves up to row 6: 135, 208, and a mean of
    // 171,5 rounded up to 172.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> rows = deliveredWall();
        c.edit(rows);
        const CostRowsForSaving saved = costRowsForSaving(rows);
        ASSERT_TRUE(saved.error.isEmpty()) << saved.error.toStdString();
        ASSERT_EQ(saved.rows.size(), 9);
        EXPECT_EQ(saved.rows[0], kHeader);
        EXPECT_EQ(saved.rows[c.sumRow], c.sum);
        EXPECT_EQ(items(saved.rows.mid(1)), c.order);
        EXPECT_EQ(costRowsForSaving(saved.rows).rows, saved.rows) << "saving again changes nothing";
    }
}

TEST(CostRowsForSaving, AValueThatIsNoNumberIsRefusedNamingItsCell)
{
    // An empty item makes the message name the row by its number, as Zeile 8.
    const struct Case {
        int row, column;
        const char *value;
        const char *item; // the row's item ("" leaves it empty)
        const char *message;
    } cases[] = {
        {3, 1, "ca. 10", "Mineralwolle-WDVS 160 mm",
         "Der Wert \"ca. 10\" in der Zeile \"Mineralwolle-WDVS 160 mm\", Spalte \"Von\", ist keine Zahl.\n"
         "Bitte geben Sie eine Zahl ein, zum Beispiel 1.234,50."},
        {5, 2, "23 €", "Fensterbänke und Anschlüsse",
         "Der Wert \"23 €\" in der Zeile \"Fensterbänke und Anschlüsse\", Spalte \"€ / Einheit\", ist keine "
         "Zahl.\n"
         "Bitte geben Sie eine Zahl ein, zum Beispiel 1.234,50."},
        {8, 3, "1234.50", "",
         "Der Wert \"1234.50\" in der Zeile \"Zeile 8\", Spalte \"Bis\", ist keine Zahl.\n"
         "Bitte geben Sie eine Zahl ein, zum Beispiel 1.234,50."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        QList<QStringList> rows = deliveredWall();
        rows[c.row][0] = QString::fromUtf8(c.item);
        rows[c.row][c.column] = QString::fromUtf8(c.value);
        const CostRowsForSaving saved = costRowsForSaving(rows);
        EXPECT_EQ(saved.error, QString::fromUtf8(c.message));
        EXPECT_EQ(saved.errorRow, c.row);
        EXPECT_EQ(saved.errorColumn, c.column);
        EXPECT_TRUE(saved.rows.isEmpty());
    }
}

// A table without "Summe" has no sum to work out; its values are still checked.
TEST(CostRowsForSaving, WithoutASumRowTheRowsStayAsTheyAre)
{
    // With no Summe nothing is worked out and the empty row in the middle stays where it is, yet a
    // value that is no number is still refused.
    QList<QStringList> rows = {kHeader, {"A", "1", "2", "3", "m²"}, kEmpty, {"B", "4", "5", "6", "m²"}};
    EXPECT_EQ(costRowsForSaving(rows).rows, rows);
    rows[3][1] = QStringLiteral("ca. 4");
    EXPECT_FALSE(costRowsForSaving(rows).error.isEmpty());
}
