#include "enginetestsupport.h"

#include "engine/paint/pdfexport.h"
#include "engine/rtf/rtfreader.h"
#include "support/pdfstructuretree.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace enginetest;

// The structure of tagged PDFs as a screen reader walks it, read back with
// poppler: tables whose rows all have the same number of cells, headings
// without gaps, the index as a table of contents with references.
namespace {

using Element = testsupport::StructElement;

std::unique_ptr<Element> structureOf(const QString &pdf) { return testsupport::structureTreeOf(pdf); }

std::vector<int> rowWidths(const Element &table) { return testsupport::tableRowWidths(table); }

QString exportPdf(engine::Report &report, const QTemporaryDir &dir, const QString &name)
{
    EXPECT_TRUE(report.prepare());
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    const QString pdf = dir.filePath(name);
    const engine::ExportResult result = report.exportPdf(pdf, options);
    EXPECT_TRUE(result.ok) << result.errorMessage.toStdString();
    return pdf;
}

// A template of the bands given, exported; its structure.
std::unique_ptr<Element> bandStructure(const QString &bands)
{
    QTemporaryDir dir;
    engine::Report report;
    loadXml(report, dir, pageTemplate(bands));
    return structureOf(exportPdf(report, dir, QStringLiteral("baender.pdf")));
}

// An RTF document in a rich view of a page, exported; its structure.
// heading: a template heading (h1) above the text, or none.
std::unique_ptr<Element> rtfStructure(const QByteArray &rtf, bool withHeading = false,
                                      QString *pdfOut = nullptr, QTemporaryDir *keep = nullptr)
{
    QTextDocument text;
    EXPECT_TRUE(engine::readRtf(rtf, text).ok);
    QTemporaryDir own;
    QTemporaryDir &dir = keep ? *keep : own;
    engine::Report report;
    const QString heading = withHeading ? QStringLiteral("<memo name=\"MemoTitel\" role=\"h1\" width=\"600\" "
                                                         "height=\"24\" size=\"14\">Eigene Hinweise</memo>")
                                        : QString();
    loadXml(
        report, dir,
        pageTemplate(QStringLiteral("<masterdata name=\"M\" height=\"60\">%1<rich name=\"Rich\" top=\"%2\" "
                                    "width=\"600\" height=\"30\" size=\"10\"/></masterdata>")
                         .arg(heading)
                         .arg(withHeading ? 30 : 0)));
    EXPECT_TRUE(report.setRichDocument(QStringLiteral("Rich"), text));
    const QString pdf = exportPdf(report, dir, QStringLiteral("eigen.pdf"));
    if (pdfOut)
        *pdfOut = pdf;
    return structureOf(pdf);
}

const char *kCostBands =
    // The cost table of a BBSR page: a header row whose last cell (over
    // the unit column) is empty, rows of five cells, a row left empty.
    "<masterdata name=\"M\" height=\"0\" child=\"K\"/>"
    "<child name=\"K\" role=\"header\" height=\"0\" child=\"Z1\">"
    "<memo name=\"H1\" width=\"200\" bold=\"true\">Kostenposition</memo>"
    "<memo name=\"H2\" left=\"210\" width=\"60\">von</memo>"
    "<memo name=\"H3\" left=\"280\" width=\"60\">mittel</memo>"
    "<memo name=\"H4\" left=\"350\" width=\"60\">bis</memo>"
    "<memo name=\"H5\" left=\"420\" width=\"30\"></memo>"
    "</child>"
    "<child name=\"Z1\" role=\"row\" height=\"0\" child=\"Z2\">"
    "<memo name=\"A1\" width=\"200\">Gerüst</memo>"
    "<memo name=\"A2\" left=\"210\" width=\"60\">10</memo>"
    "<memo name=\"A3\" left=\"280\" width=\"60\"></memo>"
    "<memo name=\"A4\" left=\"350\" width=\"60\">30</memo>"
    "<memo name=\"A5\" left=\"420\" width=\"30\">€</memo>"
    "</child>"
    "<child name=\"Z2\" role=\"row\" height=\"0\">"
    "<memo name=\"B1\" width=\"200\"></memo><memo name=\"B2\" left=\"210\" width=\"60\"></memo>"
    "</child>";

const char *kSideBySideBands =
    // Two tables in the same bands: labels with their values on the left,
    // a table with a header row on the right, and a note that is no cell.
    "<masterdata name=\"M\" height=\"0\" child=\"R0\"/>"
    "<child name=\"R0\" role=\"row\" height=\"0\" child=\"R1\">"
    "<memo name=\"LB\" role=\"rowheader\" table=\"U\" width=\"100\">U-Wert Bestand:</memo>"
    "<memo name=\"LW\" table=\"U\" left=\"110\" width=\"100\">1,4</memo>"
    "<memo name=\"K0\" role=\"columnheader\" table=\"K\" left=\"300\" width=\"100\">Kennwert</memo>"
    "<memo name=\"W0\" role=\"columnheader\" table=\"K\" left=\"410\" width=\"100\">Wert</memo>"
    "</child>"
    "<child name=\"R1\" role=\"row\" height=\"0\" child=\"R2\">"
    "<memo name=\"LS\" role=\"rowheader\" table=\"U\" width=\"100\">U-Wert saniert:</memo>"
    "<memo name=\"LX\" table=\"U\" left=\"110\" width=\"100\">0,2</memo>"
    "<memo name=\"K1\" table=\"K\" left=\"300\" width=\"100\">Dicke</memo>"
    "<memo name=\"W1\" table=\"K\" left=\"410\" width=\"100\">14 cm</memo>"
    "</child>"
    "<child name=\"R2\" role=\"row\" height=\"0\">"
    "<memo name=\"K2\" table=\"K\" left=\"300\" width=\"100\">Lambda</memo>"
    "<memo name=\"W2\" table=\"K\" left=\"410\" width=\"100\"></memo>"
    "<memo name=\"N\" role=\"p\" left=\"520\" width=\"100\">Hinweis daneben</memo>"
    "</child>";

// Word's table rows: \trhdr marks a header row, \clvmgf/\clvmrg merge
// downwards, \clmgf/\clmrg across; an empty cell keeps its column.
const char *kRtfHeader = R"({\rtf1\ansi\trowd\trhdr\cellx2000\cellx4000\cellx6000 )"
                         R"(\pard\intbl Bauteil\cell U-Wert\cell Kosten\cell\row)"
                         R"(\trowd\cellx2000\cellx4000\cellx6000 )"
                         R"(\pard\intbl Fenster\cell\cell 12.000 \u8364?\cell\row})";
const char *kRtfVertical = R"({\rtf1\ansi\trowd\clvmgf\cellx2000\cellx4000 )"
                           R"(\pard\intbl Dach\cell oben\cell\row)"
                           R"(\trowd\clvmrg\cellx2000\cellx4000 )"
                           R"(\pard\intbl\cell unten\cell\row})";
const char *kRtfHorizontal = R"({\rtf1\ansi\trowd\clmgf\cellx2000\clmrg\cellx4000\cellx6000 )"
                             R"(\pard\intbl Zusammen\cell\cell drei\cell\row)"
                             R"(\trowd\cellx2000\cellx4000\cellx6000 )"
                             R"(\pard\intbl a\cell b\cell c\cell\row})";

struct TableCase {
    const char *name;
    std::function<std::unique_ptr<Element>()> structure;
    // Per table: its rows' cell texts; a header cell's text is marked
    // "TH:" (column) or "TR:" (row).
    std::vector<std::vector<QStringList>> tables;
    std::vector<std::vector<int>> spans; // per table, cells with RowSpan/ColSpan as {row, col, rows, cols}
};

QString marked(const Element &cell)
{
    const QString text = cell.allText().simplified();
    if (cell.role != QLatin1String("TH"))
        return text;
    return (cell.scope() == QLatin1String("/Row") ? QStringLiteral("TR:") : QStringLiteral("TH:")) + text;
}

} // namespace

// Every table as a reader gets it: each row covers the same columns
// (counting merged cells), empty cells keep the places of the values after
// them, header cells say what they head, and two tables side by side are
// two tables.
TEST(PdfStructure, TablesHaveWholeRowsAndHeaders)
{
    const TableCase cases[] = {
        {"cost table with an empty header cell",
         [] { return bandStructure(QString::fromUtf8(kCostBands)); },
         {{{"TH:Kostenposition", "TH:von", "TH:mittel", "TH:bis", "TH:"}, {"Gerüst", "10", "", "30", "€"}}},
         {}},
        {"two tables side by side",
         [] { return bandStructure(QString::fromUtf8(kSideBySideBands)); },
         {{{"TR:U-Wert Bestand:", "1,4"}, {"TR:U-Wert saniert:", "0,2"}},
          {{"TH:Kennwert", "TH:Wert"}, {"Dicke", "14 cm"}, {"Lambda", ""}}},
         {}},
        {"RTF header row and an empty cell",
         [] { return rtfStructure(kRtfHeader); },
         {{{"TH:Bauteil", "TH:U-Wert", "TH:Kosten"}, {"Fenster", "", "12.000 €"}}},
         {}},
        {"RTF cells merged downwards",
         [] { return rtfStructure(kRtfVertical); },
         {{{"Dach", "oben"}, {"unten"}}},
         {{0, 0, 2, 1}}},
        {"RTF cells merged across",
         [] { return rtfStructure(kRtfHorizontal); },
         {{{"Zusammen", "drei"}, {"a", "b", "c"}}},
         {{0, 0, 1, 2}}},
    };
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Element> root = c.structure();
        const std::vector<const Element *> tables = root->all(QStringLiteral("Table"));
        ASSERT_EQ(tables.size(), c.tables.size());
        for (size_t t = 0; t < tables.size(); ++t) {
            const std::vector<int> widths = rowWidths(*tables[t]);
            ASSERT_FALSE(widths.empty());
            for (int width : widths)
                EXPECT_EQ(width, widths.front()) << "every row covers the same columns";
            std::vector<QStringList> texts;
            for (const auto &tr : tables[t]->kids) {
                texts.emplace_back();
                for (const auto &cell : tr->kids)
                    texts.back().append(marked(*cell));
            }
            EXPECT_EQ(texts, c.tables[t]);
            for (const auto &tr : tables[t]->kids)
                for (const auto &cell : tr->kids)
                    EXPECT_TRUE(cell->role != QLatin1String("TH") || !cell->scope().isEmpty())
                        << "a header cell says what it heads";
        }
        if (c.spans.empty())
            continue;
        const Element &table = *tables.front();
        for (const std::vector<int> &span : c.spans) {
            const Element &cell = *table.kids.at(size_t(span[0]))->kids.at(size_t(span[1]));
            EXPECT_EQ(cell.attribute(QStringLiteral("RowSpan"), 1), span[2]);
            EXPECT_EQ(cell.attribute(QStringLiteral("ColSpan"), 1), span[3]);
        }
    }
}

// The reader keeps Word's table as Word shows it: an empty cell holds its
// column (the value after it stays in its own), header rows are the
// table's header, and merged cells are merged on the page too.
TEST(PdfStructure, RtfTablesKeepEmptyCellsHeadersAndMerges)
{
    const auto firstTable = [](QTextDocument &document) -> QTextTable * {
        for (QTextFrame *frame : document.rootFrame()->childFrames())
            if (auto *table = qobject_cast<QTextTable *>(frame))
                return table;
        return nullptr;
    };
    QTextDocument header;
    ASSERT_TRUE(engine::readRtf(kRtfHeader, header).ok);
    QTextTable *table = firstTable(header);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().headerRowCount(), 1);
    ASSERT_EQ(table->columns(), 3);
    const auto cellText = [](QTextTable &t, int row, int column) {
        QTextCursor cursor = t.cellAt(row, column).firstCursorPosition();
        cursor.setPosition(t.cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cellText(*table, 1, 1), QString());
    EXPECT_EQ(cellText(*table, 1, 2), QStringLiteral("12.000 €"));

    QTextDocument across;
    ASSERT_TRUE(engine::readRtf(kRtfHorizontal, across).ok);
    table = firstTable(across);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(*table, 0, 2), QStringLiteral("drei"));

    QTextDocument down;
    ASSERT_TRUE(engine::readRtf(kRtfVertical, down).ok);
    table = firstTable(down);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(cellText(*table, 1, 1), QStringLiteral("unten"));
}

namespace {

QStringList headingsOf(const Element &root)
{
    QStringList headings;
    static const QRegularExpression heading(QStringLiteral("^H[1-6]$"));
    std::function<void(const Element &)> walk = [&](const Element &e) {
        if (heading.match(e.role).hasMatch())
            headings.append(e.role + u':' + e.allText().simplified().left(20));
        for (const auto &kid : e.kids)
            walk(*kid);
    };
    walk(root);
    return headings;
}

// A custom text whose paragraphs are headings of the levels given (0 is a
// plain paragraph), each named by its level and place.
QByteArray headingText(const std::vector<int> &levels)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    int n = 0;
    for (int level : levels) {
        ++n;
        if (level > 0)
            rtf += "\\pard\\outlinelevel" + QByteArray::number(level - 1) + " Titel" + QByteArray::number(n) +
                   "\\par ";
        else
            rtf += "\\pard Text" + QByteArray::number(n) + "\\par ";
    }
    return rtf + "}";
}

} // namespace

// Headings of a custom text are taken as their author wrote them only as
// far as they nest: below the page's own heading, and never more than one
// level deeper than the heading before (a screen reader's outline has no
// holes). Going back up is free.
TEST(PdfStructure, CustomTextHeadingsNestWithoutGaps)
{
    const struct {
        const char *name;
        bool pageHeading;
        std::vector<int> levels;
        QStringList expected;
    } cases[] = {
        {"a first heading H3 under the page's H1", true, {3, 0}, {"H1:Eigene Hinweise", "H2:Titel1"}},
        {"H3 after H1", false, {1, 0, 3, 0}, {"H1:Titel1", "H2:Titel3"}},
        {"down one at a time, up freely",
         true,
         {2, 4, 0, 1, 3, 3},
         {"H1:Eigene Hinweise", "H2:Titel1", "H3:Titel2", "H2:Titel4", "H3:Titel5", "H3:Titel6"}},
        {"a page without a heading of its own", false, {2, 2, 1}, {"H1:Titel1", "H1:Titel2", "H1:Titel3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headingsOf(*rtfStructure(headingText(c.levels), c.pageHeading)), c.expected);
    }
}

// A heading too long to lay out as one paragraph is cut into pieces; it
// stays one heading element, whether a custom text's or a template's.
TEST(PdfStructure, AVeryLongHeadingStaysOneElement)
{
    const QByteArray words = QByteArray("Sehr lange Überschrift ").repeated(2200); // over 50,000 characters
    const std::unique_ptr<Element> rich =
        rtfStructure("{\\rtf1\\ansi\\pard\\outlinelevel0 " + words + "\\par}");
    const std::vector<const Element *> richHeadings = rich->all(QStringLiteral("H1"));
    ASSERT_EQ(richHeadings.size(), 1u);
    EXPECT_GE(richHeadings.front()->allText().size(), words.size() - 100);

    const std::unique_ptr<Element> memo = bandStructure(
        QStringLiteral(
            "<masterdata name=\"M\" height=\"20\"><memo name=\"MemoTitel\" role=\"h1\" width=\"600\" "
            "height=\"20\">%1</memo></masterdata>")
            .arg(QString::fromLatin1(words)));
    EXPECT_EQ(memo->all(QStringLiteral("H1")).size(), 1u);
    EXPECT_TRUE(memo->all(QStringLiteral("P")).empty());
}

// Pictures are described, not read twice: with a legend below and a
// caption above, the caption describes the picture; with only a legend,
// the legend does; a description set by the program wins.
TEST(PdfStructure, PicturesAreDescribedWithoutRepeatingTheirLegends)
{
    QTemporaryDir dir;
    engine::Report report;
    loadXml(
        report, dir,
        pageTemplate(QStringLiteral(
            "<masterdata name=\"M\" height=\"200\">"
            "<memo name=\"MemoAltH\" width=\"200\" height=\"16\">Ausgangssituation</memo>"
            "<picture name=\"PictureA\" top=\"20\" width=\"200\" height=\"100\"/>"
            "<memo name=\"MemoA\" top=\"124\" width=\"200\" height=\"16\">Wand ungedämmt</memo>"
            "<picture name=\"PictureB\" left=\"300\" top=\"20\" width=\"200\" height=\"100\"/>"
            "<memo name=\"MemoB\" left=\"300\" top=\"124\" width=\"200\" height=\"16\">Wand gedämmt</memo>"
            "<picture name=\"PictureC\" alt=\"Detailzeichnung\" left=\"550\" top=\"20\" width=\"100\" "
            "height=\"100\"/>"
            "</masterdata>")));
    const QString photo = testsupport::fixture(QStringLiteral("engine/as.jpg"));
    for (const char *picture : {"PictureA", "PictureB", "PictureC"})
        report.setPictureFile(QString::fromLatin1(picture), photo);
    ASSERT_TRUE(report.prepare());
    std::map<QString, QString> alt;
    for (const engine::PreparedItem &item : report.preparedDocument().pages.at(0).items)
        alt[item.name] = item.alt;
    EXPECT_EQ(alt["PictureA"], QStringLiteral("Ausgangssituation"));
    EXPECT_EQ(alt["PictureB"], QStringLiteral("Wand gedämmt"));
    EXPECT_EQ(alt["PictureC"], QStringLiteral("Detailzeichnung"));
}
