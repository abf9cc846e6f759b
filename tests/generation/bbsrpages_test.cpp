/*
 * Tests the BBSR pages that the report generator prepares from the sample installation: which
 * template objects and bands the builders show or hide and what text they fill, per measure,
 * layout, content choice and print size. BbsrFixture selects the BBSR text base and a layout; fill
 * loads the special template for ids beginning with "da" or "ad" and the standard one otherwise,
 * then fills the pages for that measure, after which object, shown, text and bandShown read the
 * result from the loaded report. Some tests first replace a measure's files to set up table rows,
 * footnotes or legends; others export a PDF and search its text or walk the prepared document page
 * by page.
 */
#include "generationfixture.h"

#include "generation/bbsrtables.h"
#include "report/reporttree.h"

#include <QSet>
#include <QTextDocument>
#include <gtest/gtest.h>

// The BBSR pages as the program prepares them from the sample installation:
// what the builders fill, hide and leave, per measure, layout and content choice.
namespace {

struct BbsrFixture : GenerationFixture {
    // One generator serves every fill of a fixture; each fill loads its template again before
    // filling.
    ReportGenerator g = generator();

    BbsrFixture()
    {
        state.activeTextBase = Bbsr;
        // setLayout records the layout in the print options and lets applyLayout adjust them to
        // match, keeping both in step.
        setLayout(1);
    }
    void setLayout(int layout)
    {
        state.print.layout = layout;
        applyLayout(state.print, layout);
    }
    // Loads the page's template and fills it as the generation does.
    void fill(const QString &id)
    {
        // Special pages for ids such as "da2" or "ad1", standard pages for ids such as "awm1".
        const bool special = id.startsWith("da") || id.startsWith("ad");
        g.loadTemplate(special ? state.print.currentSpecialTemplate : state.print.currentStandardTemplate);
        g.fillPages(special ? PageKind::BbsrSpecial : PageKind::BbsrStandard, state.measureKey(id));
    }
    engine::TemplateObject *object(const QString &name)
    {
        engine::TemplateObject *o = report.findObject(name);
        EXPECT_NE(o, nullptr) << name.toStdString();
        return o;
    }
    // False both for a hidden object and for a missing one, which additionally fails through
    // object.
    bool shown(const QString &name) { return object(name) && object(name)->visible; }
    QString text(const QString &name) { return object(name) ? object(name)->text : QString(); }
    bool bandShown(const QString &name)
    {
        const engine::TemplateBand *band = report.findBand(name);
        EXPECT_NE(band, nullptr) << name.toStdString();
        return band && band->visible;
    }
    // Replaces a file of a measure folder (Windows-1252, CR LF).
    void writeMeasureFile(const QString &id, const QString &name, const QString &content)
    {
        testsupport::writeAnsi(path("data/" + id + "/" + name), content);
    }
    QString exportPdf(const QString &id)
    {
        const QString pdf = path("Export/" + id + ".pdf");
        QFile::remove(pdf); // a new file each time: no question about replacing it
        dialogs.fileNames = {pdf};
        // The queued file name answers the save dialog, so the export writes to the path removed
        // just before.
        const auto outcome = g.generateSingleMeasure(OutputMode::Pdf, id, id, {true, false, 1});
        EXPECT_TRUE(outcome.produced) << outcome.error.toStdString();
        return pdfText(pdf);
    }
};

// Builds a minimal HTML table, one tr per row and one td per cell, in the form the measure's table
// files are given here.
QString tableFile(const QList<QStringList> &rows)
{
    QString html = "<table>\n";
    for (const QStringList &row : rows) {
        html += "<tr>\n";
        for (const QString &cell : row)
            html += "<td>" + cell + "</td>\n";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

QString squeezedText(QString text)
{
    // Removes all whitespace and no-break spaces, so the line breaks and spacing of extracted PDF
    // text do not matter; the expected fragments are written without blanks.
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}]+"));
    return text.remove(blanks);
}

// Order matches the flags in each case's shown list.
const QStringList kOptional = {"Luftdichtheit", "Brandschutz", "Schallschutz"};

} // namespace

TEST(BbsrPages, OptionalSectionsFollowTheMeasureInBothLayouts)
{
    struct Case {
        QString id;
        QList<bool> shown; // Luftdichtheit, Brandschutz, Schallschutz
    } cases[] = {
        {"awm1", {true, true, true}},  {"ebw1", {true, false, false}}, {"ebb2", {false, false, true}},
        {"ebb3", {false, false, true}}, {"fd1", {true, true, false}},   {"fdb5", {true, true, false}},
    };
    BbsrFixture f;
    // In both layouts the Memo and heading (H) objects follow the measure; only layout 0 also
    // hides or shows the matching Child band.
    for (int layout : {0, 1}) {
        f.setLayout(layout);
        for (const Case &c : cases) {
            f.fill(c.id);
            for (int i = 0; i < kOptional.size(); ++i) {
                const QString &s = kOptional[i];
                SCOPED_TRACE(c.id.toStdString() + " " + s.toStdString() + " layout " + std::to_string(layout));
                EXPECT_EQ(f.shown("Memo" + s), c.shown[i]);
                EXPECT_EQ(f.shown("Memo" + s + "H"), c.shown[i]);
                if (layout == 0) {
                    EXPECT_EQ(f.bandShown("Child" + s), c.shown[i]);
                }
                if (c.shown[i]) {
                    EXPECT_FALSE(f.text("Memo" + s).isEmpty());
                }
            }
        }
    }
}

TEST(BbsrPages, ContentChoiceDropsBandsInOneColumnAndMemosInTwo)
{
    BbsrFixture f;
    for (int layout : {0, 1}) {
        for (int choice = 0; choice <= 3; ++choice) {
            SCOPED_TRACE("layout " + std::to_string(layout) + " choice " + std::to_string(choice));
            f.setLayout(layout);
            f.state.print.contentChoice = choice;
            f.fill("awm1");
            // Choice 0 prints everything, 1 costs without fire and sound protection, 2 fire and
            // sound without costs, 3 neither, while air tightness prints in every choice.
            const bool costs = choice == 0 || choice == 1;
            const bool fireAndSound = choice == 0 || choice == 2;
            for (const QString memo : {"MemoBK01", "MemoBK11", "MemoBK24", "MemoBK65", "MemoBKH"})
                EXPECT_EQ(f.shown(memo), costs) << memo.toStdString();
            for (int band = 0; band <= 7; ++band)
                EXPECT_EQ(f.bandShown(QString("ChildBK%1").arg(band)), costs || layout == 1) << band;
            for (const QString s : {"Brandschutz", "Schallschutz"}) {
                EXPECT_EQ(f.shown("Memo" + s), fireAndSound);
                EXPECT_EQ(f.shown("Memo" + s + "H"), fireAndSound);
                if (layout == 0) {
                    EXPECT_EQ(f.bandShown("Child" + s), fireAndSound);
                }
            }
            EXPECT_TRUE(f.shown("MemoLuftdichtheit"));
            // Deductible costs are only explained where costs are printed.
            EXPECT_EQ(f.shown("MemoFussnote22"), costs) << f.text("MemoFussnote22").toStdString();
        }
    }
}

TEST(BbsrPages, CostTableRowsAndFootnoteMarkers)
{
    BbsrFixture f;
    // Rows 3 and 5 filled, row 4 empty between them, rows 6 to 8 empty.
    f.writeMeasureFile("awm1", "TblBk.txt",
                       tableFile({{"Baukosten", "Von", "Mittel", "Bis", "Einheit"},
                                  {"Gerüst 2)", "12", "15", "18", "m²"},
                                  {"Dämmung 3)m", "30", "38", "45", "m²"},
                                  {"Putz", "20", "25", "30", "m²"},
                                  {"", "", "", "", "m²"},
                                  {"Summe", "62", "78", "93", "m²"}}));
    // The header row is not mapped: data row r, column c lands in MemoBK<r><c>, so the fifth data
    // row, the sum, puts its last value 93 into MemoBK54.
    f.fill("awm1");
    EXPECT_EQ(f.text("MemoBK11"), "Gerüst <sup>2</sup>");
    EXPECT_EQ(f.text("MemoBK21"), "Dämmung <sup>3</sup>m");
    EXPECT_EQ(f.text("MemoBK54"), "93");
    for (int row = 1; row <= 8; ++row) {
        // Row 4 hides because all its text cells are empty, and rows 6 to 8 hide because the table
        // has no such rows.
        const bool shown = row != 4 && row <= 5;
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(f.shown(QString("MemoBK%1%2").arg(row).arg(j)), shown) << row << j;
    }

    // Rows 1 and 2 stay even when empty.
    f.writeMeasureFile("awm1", "TblBk.txt", tableFile({{"Baukosten"}}));
    // With only a header, rows 1 and 2 still show while row 3 hides.
    f.fill("awm1");
    EXPECT_TRUE(f.shown("MemoBK11"));
    EXPECT_TRUE(f.shown("MemoBK25"));
    EXPECT_FALSE(f.shown("MemoBK35"));
}

TEST(BbsrPages, FootnoteSuperscriptRule)
{
    // Only the first ")" counts: when it stands at index 2 or later with a digit before it and a
    // blank before that, the digit is wrapped in sup, the ")" dropped and the rest kept, e.g.
    // "Gerüst 2)x" becomes "Gerüst <sup>2</sup>x".
    const std::pair<QString, QString> cases[] = {
        {"Gerüst 2)", "Gerüst <sup>2</sup>"},
        {"Gerüst 2)x", "Gerüst <sup>2</sup>x"},
        {"a 1) und 2)", "a <sup>1</sup> und 2)"}, // only the first ")"
        {"2) Gerüst", "2) Gerüst"},               // ")" at position 2
        {" 2)", " <sup>2</sup>"},                 // at position 3
        {"Gerüst2)", "Gerüst2)"},                 // no blank before the digit
        {"Gerüst x)", "Gerüst x)"},               // no digit
        {")", ")"},
        {" ", " "},
        {"", ""},
    };
    for (const auto &[cell, expected] : cases)
        EXPECT_EQ(withFootnoteSuperscript(cell), expected) << cell.toStdString();
}

TEST(BbsrPages, NotesLegendsAndThermalLines)
{
    BbsrFixture f;
    // The first row's two cells are joined with a blank into MemoFussnote21; MemoFussnote23 to 25
    // stay hidden although their rows hold text.
    f.writeMeasureFile("awm1", "ElEk2.txt",
                       tableFile({{"Nutzungsdauer:", "40 Jahre"},
                                  {"Ohnehin-Kosten:", "Abgezogen werden dürfen die Ohnehin-Kosten."},
                                  {"Hinweis:", "Die Wirtschaftlichkeit ergibt sich aus dem Fahrplan."},
                                  {"Förderung:", "BEG 15 %"},
                                  {"Quelle:", "eigene"}}));
    f.writeMeasureFile("awm1", "ElEk1.txt",
                       tableFile({{"2)", "Gerüst anteilig"}, {"3)", "siehe Anhang"}, {"4)", "Kostenstand 2026"}}));
    // A legend row with an empty text hides its memo, leaving the rows around it in place.
    f.writeMeasureFile("awm1", "TxtAp.txt", tableFile({{"a)", "Wandhalter"}, {"b)", ""}, {"c)", "Laibung"}}));
    f.fill("awm1");
    EXPECT_EQ(f.text("MemoFussnote21"), "Nutzungsdauer: 40 Jahre");
    EXPECT_TRUE(f.shown("MemoFussnote22"));
    for (const QString memo : {"MemoFussnote23", "MemoFussnote24", "MemoFussnote25"})
        EXPECT_FALSE(f.shown(memo)) << memo.toStdString();
    EXPECT_EQ(f.text("MemoFussnote1"), "2) Gerüst anteilig");
    EXPECT_FALSE(f.shown("MemoFussnote2"));
    EXPECT_EQ(f.text("MemoFussnote3"), "4) Kostenstand 2026");
    EXPECT_EQ(f.text("MemoLegendeAP1"), "a) Wandhalter");
    EXPECT_FALSE(f.shown("MemoLegendeAP2"));
    EXPECT_EQ(f.text("MemoLegendeAP3"), "c) Laibung");
    // The thermal lines print, the note that replaces them does not.
    EXPECT_EQ(f.text("MemoL1"), "Dämmstoff");
    EXPECT_TRUE(f.shown("MemoL1"));
    EXPECT_FALSE(f.shown("MemoDSDNotiz"));
    EXPECT_EQ(f.text("MemoID"), "awm1");

    // awm5 hides all thermal lines and shows the note that replaces them.
    f.fill("awm5");
    for (const QString memo : {"MemoL0", "MemoL1", "MemoL2", "MemoL3", "MemoD0", "MemoD1", "MemoD2", "MemoD3"})
        EXPECT_FALSE(f.shown(memo)) << memo.toStdString();
    EXPECT_TRUE(f.shown("MemoDSDNotiz"));
}

TEST(BbsrPages, SpecialLegendsAndTheirFootnote)
{
    BbsrFixture f;
    for (int layout : {0, 1}) {
        f.setLayout(layout);
        f.fill("da2");
        // Only da2 gets the superscript on its first legend and a third legend; ad1 has neither,
        // in both layouts.
        EXPECT_EQ(f.text("MemoLegende1"), "Decke über der Durchfahrt, Bestand<sup>1</sup>");
        EXPECT_TRUE(f.text("MemoLegende2").startsWith("Ist U<sub>D</sub> = 0,98 W/(m²K)"))
            << f.text("MemoLegende2").toStdString();
        EXPECT_TRUE(f.shown("MemoLegende3"));
        f.fill("ad1");
        EXPECT_FALSE(f.text("MemoLegende1").contains("<sup>"));
        EXPECT_FALSE(f.shown("MemoLegende3"));
        EXPECT_FALSE(f.text("MemoKonstruktion").isEmpty());
        EXPECT_FALSE(f.text("MemoBauphysik").isEmpty());
    }
}

TEST(BbsrPages, LegendNumbersStandBesideTheirItems)
{
    BbsrFixture f;
    // Two lines at 8 pt across the legend's width, three at 12 pt.
    const QString twoLines = "Mineralwolle-Dämmplatte zwischen thermisch getrennten Wandhaltern aus Aluminium mit "
                             "Thermostopp, Wärmeleitfähigkeitsstufe 035, zweilagig verlegt, 160 mm, Fugen versetzt, "
                             "mit Tellerdübeln am Mauerwerk befestigt";
    f.writeMeasureFile("awm1", "ElAsSm.txt",
                       "<ul>\n<li>Innenputz, 15 mm</li>\n<li>" + twoLines + "</li>\n<li>Bekleidung</li>\n</ul>\n");
    f.state.print.fontSize = 8;
    f.fill("awm1");
    // Each legend item ends in CR LF, and MemoNr adds one empty line per further line an item
    // wraps to: item 2 takes two lines at 8 pt, hence "2\r\n\r\n".
    EXPECT_EQ(f.text("MemoLegende"), "Innenputz, 15 mm\r\n" + twoLines + "\r\nBekleidung\r\n");
    EXPECT_EQ(f.text("MemoNr"), "1\r\n2\r\n\r\n3\r\n");

    // At a larger print size the long item needs a further line, and so do its numbers.
    f.state.print.fontSize = 12;
    f.fill("awm1");
    EXPECT_EQ(f.text("MemoNr"), "1\r\n2\r\n\r\n\r\n3\r\n");
}

TEST(BbsrPages, EveryPartArrivesInThePdfUnlessARuleHidesIt)
{
    BbsrFixture f;
    // Choice 1 prints the costs and leaves out fire and sound protection.
    f.state.print.contentChoice = 1;
    for (int layout : {0, 1}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        f.setLayout(layout);
        const QString text = squeezedText(f.exportPdf("awm1"));
        const QStringList present = {"vorgehängtehinterlüfteteFassadetrenntWetterschutz", // Einleitung
                                     "Vollziegelmauerwerk,365mm",                           // legend
                                     "Feuchtewirdüberdie",                                  // pros
                                     "teureralseinWärmedämmverbundsystem",                 // cons
                                     "LuftdichtistbeiMassivwänden",                        // Luftdichtheit
                                     "Wandhalterund", "Faserzement-Tafeln", "250",          // costs
                                     "a)WandhaltermitThermostopp",                          // detail legend
                                     "2)GerüstanteiligfürdieseMaßnahme",                    // footnote
                                     "Nutzungsdauer:40Jahre", "Dämmstoff"};
        for (const QString &p : present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString();
        // Content choice 1 leaves out fire and sound protection; the appendix
        // note and the profitability note never print.
        for (const QString absent : {"Gebäudeklassen1bis3", "Außendämmungenverändern", "sieheAnhang",
                                      "DieWirtschaftlichkeithängt", "[", "Memo"})
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
        // Messages about missing pictures are filtered out; any other message fails the test.
        EXPECT_TRUE(testsupport::beyondMissingPictures(f.dialogs.messages).isEmpty())
            << f.dialogs.messages.join("\n").toStdString();
    }
}

TEST(BbsrPages, RulesFollowEachPagesOwnMeasureInAWholeReport)
{
    BbsrFixture f;
    f.setLayout(0);
    auto root = makeReportRoot();
    // One leaf per measure, keyed "k" plus its id, each with the two-column template matching its
    // kind, so standard and special pages alternate in one report.
    for (const QString id : {"awm5", "ebw1", "awm1", "da2", "ad1"}) {
        const bool special = id.startsWith("da") || id.startsWith("ad");
        root->append(std::make_unique<TreeLeaf>("k" + id, id,
                                                QString::fromLatin1(special ? templates::specialTwoColumns
                                                                            : templates::standardTwoColumns),
                                                id));
    }
    ReportRunOptions options;
    // Without title page and index every prepared page belongs to a measure.
    options.titlePage = options.index = false;
    const QString pdf = f.path("Export/bericht.pdf");
    f.dialogs.fileNames = {pdf};
    ASSERT_TRUE(f.g.generateReport(OutputMode::Pdf, *root, options).produced);
    // Which components each measure's pages print, by the ID in their head.
    QMap<QString, QSet<QString>> printed;
    QString id;
    // The first loop finds the page's MemoID before the second assigns its items, so every item
    // goes under its own page's id, and a page without MemoID counts under the id seen last.
    for (const engine::PreparedPage &page : f.report.preparedDocument().pages) {
        for (const engine::PreparedItem &item : page.items)
            if (item.name == "MemoID")
                id = item.text.document->toPlainText();
        for (const engine::PreparedItem &item : page.items)
            printed[id] << item.name;
    }
    // QMap keeps its keys sorted, hence the alphabetical order.
    EXPECT_EQ(printed.keys(), (QStringList{"ad1", "awm1", "awm5", "da2", "ebw1"}));
    // awm5 prints its note instead of the thermal lines, and only awm5 does.
    for (const QString &m : printed.keys()) {
        SCOPED_TRACE(m.toStdString());
        const bool special = m == "da2" || m == "ad1";
        EXPECT_EQ(printed[m].contains("MemoDSDNotiz"), m == "awm5");
        EXPECT_EQ(printed[m].contains("MemoL1"), !special && m != "awm5");
        EXPECT_EQ(printed[m].contains("MemoBrandschutz"), m == "awm1" || m == "awm5");
        EXPECT_EQ(printed[m].contains("MemoLuftdichtheit"), !special);
        EXPECT_EQ(printed[m].contains("MemoLegende3"), m == "da2");
    }
    EXPECT_TRUE(pdfText(pdf).contains("Die Werte gelten"));
}

// The thermal table is read as a whole: its heading and every row share a
// page, whatever the layout and print size push it to.
TEST(BbsrPages, ThermalTableIsNeverSplitBetweenPages)
{
    BbsrFixture f;
    const QStringList table = {"MemoKennwerteH", "MemoL0", "MemoL1", "MemoL2", "MemoL3"};
    for (int layout : {0, 1})
        for (int size : {8, 10, 12})
            for (const QString id : {"awm1", "awf1", "sd3"}) {
                SCOPED_TRACE(QString("layout %1, %2 pt, %3").arg(layout).arg(size).arg(id).toStdString());
                f.setLayout(layout);
                f.state.print.fontSize = size;
                f.exportPdf(id);
                QSet<int> pages;
                const auto &document = f.report.preparedDocument();
                // Collects the index of each page that holds any item of the thermal table; a
                // single page means heading and rows were kept together.
                for (size_t p = 0; p < document.pages.size(); ++p)
                    for (const engine::PreparedItem &item : document.pages[p].items)
                        if (table.contains(item.name))
                            pages << int(p);
                EXPECT_EQ(pages.size(), 1) << "the table lies on " << pages.size() << " pages";
            }
}
