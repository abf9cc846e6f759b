#include "enginetestsupport.h"

#include "engine/docx/docxexport.h"
#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "rtftestsupport.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace enginetest;

namespace {

// A custom text printed as the program prints it: the RTF read into the
// rich view of the custom-text template, prepared and exported as PDF.
// Returns the text of each page as pdftotext extracts it.
QStringList printedPages(const QByteArray &rtf, const QTemporaryDir &dir, engine::Report &report)
{
    enginetest::prepareCustomText(report, rtf);
    const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    EXPECT_TRUE(report.exportPdf(pdf, options).ok);
    QStringList pages;
    for (int page = 1; page <= report.preparedPageCount(); ++page) {
        const QStringList range = {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page)};
        pages << runTool(QStringLiteral("pdftotext"), range + QStringList{QStringLiteral("-layout"), pdf,
                                                                           QStringLiteral("-")});
        // The text layer holds nothing outside the page's visible area (the
        // body from the margins down, the footer at the bottom): what
        // pdftotext finds in that area is all it finds on the page.
        const QString inside = runTool(
            QStringLiteral("pdftotext"),
            range + QStringList{QStringLiteral("-x"), QStringLiteral("56"), QStringLiteral("-y"), QStringLiteral("42"),
                                QStringLiteral("-W"), QStringLiteral("498"), QStringLiteral("-H"),
                                QStringLiteral("800"), pdf, QStringLiteral("-")});
        EXPECT_EQ(inside.simplified(),
                  runTool(QStringLiteral("pdftotext"), range + QStringList{pdf, QStringLiteral("-")}).simplified())
            << "page " << page;
    }
    return pages;
}

QStringList printedPages(const QByteArray &rtf, const QTemporaryDir &dir)
{
    engine::Report report;
    return printedPages(rtf, dir, report);
}

// The prepared pages exported as our RTF, as the word processor reads its text.
QString textOfOurRtf(engine::Report &report, const QTemporaryDir &dir)
{
    const QString exported = dir.filePath(QStringLiteral("text.rtf"));
    EXPECT_TRUE(report.exportWith(engine::rtfExporter(), exported).ok);
    QString error;
    const QString txt =
        rtftest::convertWithLibreOffice(exported, QStringLiteral("txt:Text (encoded):UTF8"), dir.path(), &error);
    EXPECT_FALSE(txt.isEmpty()) << error.toStdString();
    return txt.isEmpty() ? QString() : QString::fromUtf8(testsupport::readBytes(txt));
}

using rtftest::markersOf;

QByteArray numberedParagraphs(int count, const QByteArray &paragraphFormat = {})
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    for (int i = 1; i <= count; ++i)
        rtf += "\\pard" + paragraphFormat + " Z" + QByteArray::number(i) +
               "Z Die Dämmung der Außenwand verringert die Wärmeverluste.\\par\n";
    return rtf + "}";
}

QStringList expectedMarkers(int count)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all << QStringLiteral("Z%1Z").arg(i);
    return all;
}

} // namespace

// A long text over several pages: each page's text layer holds the lines
// that page shows, so every line turns up exactly once, in order, and the
// footer's page number stays on its page.
TEST(RtfPages, TextLayerHoldsEachLineOnceOnThePageThatShowsIt)
{
    QTemporaryDir dir;
    const QStringList pages = printedPages(numberedParagraphs(140), dir);
    ASSERT_GE(pages.size(), 3);
    QStringList all;
    for (int i = 0; i < pages.size(); ++i) {
        all << markersOf(pages[i]);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages.size())));
    }
    EXPECT_EQ(all, expectedMarkers(140));
}

// Nothing is dropped when a line, its spacing or a picture is taller than
// a page: what does not fit gets a page of its own, reduced to fit, and
// the text after it follows.
TEST(RtfPages, TallLinesAndSpacingNeitherDropNorOverflow)
{
    struct Case {
        const char *what;
        QByteArray rtf;
    };
    const Case cases[] = {
        {"exact line spacing taller than a page",
         "{\\rtf1\\ansi Z1Z vorher\\par\\pard\\sl20000 Z2Z hohe Zeile\\par\\pard Z3Z danach\\par}"},
        {"spacing after taller than a page",
         "{\\rtf1\\ansi Z1Z vorher\\par\\pard\\sa20000 Z2Z mit Abstand\\par\\pard Z3Z danach\\par}"},
        // Fonts stop at a size a page shows; the glyph and what follows it are printed.
        {"font taller than a page",
         "{\\rtf1\\ansi Z1Z vorher\\par\\pard{\\fs3200 W}\\par\\pard Z2Z\\par\\pard Z3Z danach\\par}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QStringList pages = printedPages(c.rtf, dir);
        QStringList all;
        for (const QString &page : pages)
            all << markersOf(page);
        EXPECT_EQ(all, expectedMarkers(3));
    }
}

// Tables as word processors write them: each row with cell definitions of
// its own, a caption row of one cell above rows of four, a landscape table
// with cells up to \cellx15871 (Word), a row whose definition follows its
// cells (older generators). Every cell's text is on the page, none past
// its right edge.
TEST(RtfPages, TablesKeepEveryCellInsideTheTextArea)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
        "\\trowd\\cellx9000\\pard\\intbl Z1Z Beschriftung\\cell\\row "
        "\\trowd\\cellx2000\\cellx4000\\cellx6000\\cellx9000"
        "\\pard\\intbl Z2Z\\cell Z3Z\\cell Z4Z\\cell Z5Z\\cell\\row "
        "\\trowd\\cellx3000\\cellx7000\\cellx11000\\cellx15871"
        "\\pard\\intbl Z6Z\\cell Z7Z\\cell Z8Z\\cell Z9Z ganz rechts\\cell\\row "
        "\\pard\\intbl Z10Z\\cell Z11Z\\cell\\trowd\\cellx4000\\cellx15000\\row "
        "\\pard Z12Z danach\\par}";
    QTemporaryDir dir;
    const QStringList pages = printedPages(rtf, dir);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(markersOf(pages.join(u'\n')), expectedMarkers(12));
}

// A link as Word and LibreOffice write it (a HYPERLINK field around its
// text) leads to its target from the PDF and stays a link in our RTF, as
// LibreOffice reads it back; other fields keep their shown result.
TEST(RtfPages, HyperlinksLeadToTheirTargetInPdfAndRtf)
{
    const QByteArray rtf = "{\\rtf1\\ansi Siehe {\\field{\\*\\fldinst {HYPERLINK \"https://www.bafa.de/beg\"}}"
                           "{\\fldrslt {\\ul BAFA-Seite}}} und Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}.\\par}";
    QTemporaryDir dir;
    engine::Report report;
    const QStringList pages = printedPages(rtf, dir, report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.front().simplified().startsWith(QStringLiteral("Siehe BAFA-Seite und Seite 3. Seite 1 von 1")));
    // Read with its object streams unpacked.
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                     dir.filePath(QStringLiteral("text.pdf")), plain});
    EXPECT_TRUE(testsupport::readBytes(plain).contains("/URI (https://www.bafa.de/beg)"));

    const QString exported = dir.filePath(QStringLiteral("text.rtf"));
    ASSERT_TRUE(report.exportWith(engine::rtfExporter(), exported).ok);
    QString error;
    const QString html = rtftest::convertWithLibreOffice(exported, QStringLiteral("html"), dir.path(), &error);
    ASSERT_FALSE(html.isEmpty()) << error.toStdString();
    const QString read = QString::fromUtf8(testsupport::readBytes(html));
    EXPECT_TRUE(read.contains(QStringLiteral("href=\"https://www.bafa.de/beg\""))) << read.toStdString();
}

// A table inside a narrow outer column whose edges run far beyond it (a
// generator measuring on the page), and Word's vertical header cells
// (\cltxbtlr) in columns a few millimetres wide: every word stays whole and
// on the page, the outer table's other column included, none cut at the
// page edge or set letter by letter.
TEST(RtfPages, NestedTablesAndVerticalHeadersKeepWholeWordsOnThePage)
{
    struct Case {
        const char *what;
        QByteArray rtf;
        QStringList words;
    };
    // Two tables of eight columns side by side leave the outer table's third
    // column its words (Word writes such grids for weekly schedules).
    QByteArray crowded;
    for (int i = 1; i <= 8; ++i)
        crowded += "\\pard\\intbl\\itap2 S" + QByteArray::number(i) + "\\nestcell ";
    crowded += "{\\*\\nesttableprops\\trowd";
    for (int i = 1; i <= 8; ++i)
        crowded += "\\cellx" + QByteArray::number(i * 400);
    crowded += "\\nestrow}{\\nonesttables\\par}";
    const Case cases[] = {
        {"two wide inner tables beside a column of text",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Z1Z vorher\\par\\trowd\\cellx1200\\cellx2400"
         "\\cellx9000\\pard\\intbl Z2Z\\par" + crowded + "\\pard\\intbl Z3Z\\cell Z4Z\\par" + crowded +
             "\\pard\\intbl Z5Z\\cell Z6Z Rechts daneben\\cell\\row\\pard Z7Z Z8Z danach\\par}",
         {"Rechts", "daneben"}},
        {"inner table wider than its narrow outer column",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Z1Z vorher\\par"
         "\\trowd\\trgaph108\\trleft-108\\cellx1600\\cellx9000\\pard\\intbl Z2Z schmal\\par"
         "\\pard\\intbl\\itap2 Z3Z D\\'e4mmstoff Holzfaser\\nestcell Z4Z St\\'e4rke in Zentimetern\\nestcell"
         " Z5Z Rohdichte\\nestcell{\\*\\nesttableprops\\trowd\\trgaph108\\trleft3000\\cellx6000\\cellx9000"
         "\\cellx12000\\nestrow}{\\nonesttables\\par}\\pard\\intbl Z6Z Ende\\cell Z7Z Die breite Spalte daneben "
         "mit etwas mehr Text am Ende.\\cell\\row\\pard Z8Z danach\\par}",
         {"Dämmstoff", "Holzfaser", "Stärke", "Zentimetern", "Rohdichte", "Ende."}},
        {"vertical header cells in narrow columns",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Z1Z vorher\\par"
         "\\trowd\\trgaph70\\clvertalb\\cltxbtlr\\cellx450\\clvertalb\\cltxtbrl\\cellx900\\cltxlrtb\\cellx9000"
         "\\pard\\intbl Z2Z D\\'e4mmst\\'e4rke\\cell Z3Z W\\'e4rmeleitgruppe\\cell Z4Z Beschreibung\\cell\\row"
         "\\trowd\\trgaph70\\cellx450\\cellx900\\cellx9000\\pard\\intbl Z5Z\\cell Z6Z\\cell Z7Z Holzfaser\\cell\\row"
         "\\pard Z8Z danach\\par}",
         {"Dämmstärke", "Wärmeleitgruppe", "Beschreibung", "Holzfaser"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QStringList pages = printedPages(c.rtf, dir);
        ASSERT_EQ(pages.size(), 1);
        // Side by side, the columns' lines interleave in the page's text.
        QStringList found = markersOf(pages.front());
        found.sort();
        EXPECT_EQ(found, expectedMarkers(8));
        const QStringList words = rtftest::wordsOf(pages.front());
        for (const QString &word : c.words)
            EXPECT_TRUE(words.contains(word)) << word.toStdString() << " in\n" << pages.front().toStdString();
    }
}

// Fonts with ligatures (DejaVu in place of Verdana and Calibri): the text
// layer holds the letters a ligature shows, so that copying and searching
// find "Effizienz", not "Eﬃzienz".
TEST(RtfPages, LigaturesAreTheirLettersInTheTextLayer)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}{\\f1 Calibri;}}\\f0 Effizienz offiziell Stoffe "
                           "flie\\'dfen Profil\\par\\f1 Effizienz offiziell Stoffe flie\\'dfen Profil\\par}";
    QTemporaryDir dir;
    const QStringList pages = printedPages(rtf, dir);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.front().count(QStringLiteral("Effizienz offiziell Stoffe fließen Profil")), 2)
        << pages.front().toStdString();
}

// Numbers a file may bring but no page can show: line spacing at the ends
// of the 32-bit range (one overflowed and never finished), a hanging indent
// far left of the margin, a font of 100,000 points. Each text is printed,
// inside the page (printedPages checks the text layer against the visible
// area).
TEST(RtfPages, NumbersBeyondWhatAPageShowsAreBounded)
{
    const struct {
        const char *name;
        QByteArray rtf;
    } cases[] = {
        {"line spacing multiple near the 32-bit end", "{\\rtf1\\ansi\\pard\\sl21474837\\slmult1 Anfang\\line Ende\\par}"},
        {"exact line spacing at the 32-bit end", "{\\rtf1\\ansi\\pard\\sl-2147483648 Anfang\\line Ende\\par}"},
        {"hanging indent beyond the margin", "{\\rtf1\\ansi\\pard\\fi-20000 Anfang der Zeile\\line Ende\\par}"},
        {"indents wider than the page", "{\\rtf1\\ansi\\pard\\li2000000\\ri2000000 Anfang\\line Ende\\par}"},
        {"font beyond the page", "{\\rtf1\\ansi\\pard Anfang {\\fs200000 X}\\line Ende\\par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString text = printedPages(c.rtf, dir).join('\n');
        EXPECT_TRUE(text.contains("Anfang")) << text.toStdString();
        EXPECT_TRUE(text.contains("Ende")) << text.toStdString();
    }
}

namespace {

// The place of each word on the first page (pdftotext -bbox), in points
// from the top-left corner; a word found twice keeps its first place.
std::map<QString, QRectF> wordBoxes(const QString &pdf)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::map<QString, QRectF> boxes;
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                              QStringLiteral("-")});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.emplace(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

QString pdfFontNames(const QString &pdf)
{
    return runTool(QStringLiteral("pdffonts"), {pdf});
}

} // namespace

// A table made for a landscape page (28 cm on a 17.6 cm text width) is
// reduced as a whole, its text with it: every word stays whole and the
// columns stay side by side on one line, also where the reduction reaches
// the smallest readable size and the columns narrow alone. A font named
// with a legacy character-set suffix ("Times New Roman CYR") prints in the
// serif it names, a \froman font nobody has in a serif.
TEST(RtfPages, TablesWiderThanTheTextShrinkWithTheirTextAndKeepWordsWhole)
{
    const QByteArray words = "Reregistered\\cell Telecommunication\\cell Responsibility\\cell Distribution\\cell "
                             "Authorisation\\cell Kropyvnytskyi\\cell Oleksandriiskyi\\cell";
    const QStringList expected = {"Reregistered",  "Telecommunication", "Responsibility", "Distribution",
                                  "Authorisation", "Kropyvnytskyi",     "Oleksandriiskyi"};
    struct Case {
        const char *what;
        QByteArray rtf;
        const char *font; // in the PDF's font names
    };
    const Case cases[] = {
        {"landscape table, font with a charset suffix",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman CYR;}}"
         "\\paperw16838\\paperh11906\\landscape\\margl567\\margr567"
         "\\trowd\\cellx2100\\cellx4200\\cellx6300\\cellx8400\\cellx10500\\cellx12600\\cellx14700"
         "\\pard\\intbl\\f0\\fs20 " + words + "\\row\\pard\\par}",
         "LiberationSerif"},
        {"table three times the text width, a serif nobody has",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Garamond Antiqua Nirgendwo;}}"
         "\\trowd\\cellx4500\\cellx9000\\cellx13500\\cellx18000\\cellx22500\\cellx27000\\cellx31500"
         "\\pard\\intbl\\f0\\fs20 " + words + "\\row\\pard\\par}",
         "Serif"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QStringList pages = printedPages(c.rtf, dir);
        ASSERT_EQ(pages.size(), 1);
        const QString firstLine = pages.front().trimmed().section(u'\n', 0, 0);
        EXPECT_EQ(rtftest::wordsOf(firstLine), expected) << pages.front().toStdString();
        EXPECT_TRUE(pdfFontNames(dir.filePath(QStringLiteral("text.pdf"))).contains(QLatin1String(c.font)))
            << pdfFontNames(dir.filePath(QStringLiteral("text.pdf"))).toStdString();
    }
}

// A register laid out for a landscape page (Cyrillic in code page 1251,
// dates, IDs, twelve columns over 27 cm) on our portrait page: the table
// and its text shrink until every column keeps its longest word, so every
// word of every cell arrives whole, none broken without a hyphen.
TEST(RtfPages, NarrowedTableColumnsKeepEveryWordWhole)
{
    const QStringList cellWords = {
        QStringLiteral("Переоформлений"), QStringLiteral("28.12.2019"),     QStringLiteral("НР100190"),
        QStringLiteral("Кропивницький"),  QStringLiteral("Олександрійський"), QStringLiteral("31.01.2020"),
        QStringLiteral("Телекомунікації"), QStringLiteral("НР200311"),        QStringLiteral("Відповідальність"),
        QStringLiteral("Реєстрація"),     QStringLiteral("Розподільчий"),    QStringLiteral("15.06.2021")};
    QByteArray row = "\\trowd";
    for (int column = 1; column <= 12; ++column)
        row += "\\cellx" + QByteArray::number(column * 1290);
    row += "\\pard\\intbl\\f0\\fs20 ";
    for (const QString &word : cellWords) {
        for (const QChar c : word)
            row += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode()))
                                      : "\\u" + QByteArray::number(c.unicode()) + "?";
        row += "\\cell ";
    }
    row += "\\row\n";
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
                           "\\paperw16838\\paperh11906\\landscape " +
                           row.repeated(20) + "\\pard\\par}";
    QTemporaryDir dir;
    const QString text = printedPages(rtf, dir).join(u'\n');
    const QStringList words = rtftest::wordsOf(text);
    for (const QString &word : cellWords)
        EXPECT_EQ(words.count(word), 20) << word.toStdString() << "\n" << text.toStdString();
}

namespace {

// A custom text of one table: rows of the given number of narrow cells in
// a 9,000-twip row, each cell a marker, one marker before and one after.
QByteArray wideTable(int columns, int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Z0Z vorher\\par";
    int marker = 1;
    for (int row = 0; row < rows; ++row) {
        rtf += "\\trowd";
        for (int i = 1; i <= columns; ++i)
            rtf += "\\cellx" + QByteArray::number(i * 9000 / columns);
        rtf += "\\pard\\intbl ";
        for (int i = 1; i <= columns; ++i)
            rtf += "Z" + QByteArray::number(marker++) + "Z\\cell ";
        rtf += "\\row";
    }
    return rtf + "\\pard Z" + QByteArray::number(marker) + "Z danach\\par}";
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// A table of narrow columns, as many as a writer puts into its row (a
// 9,000-twip row of 47, 200, 1,000 or 5,000 cells, or 200 over four rows):
// columns that cannot keep their numbers side by side even at the smallest
// text go into groups below each other. Every cell's text reaches the page,
// and no page is left blank.
TEST(RtfPages, WideTablesKeepEveryCell)
{
    const struct {
        int columns, rows;
    } shapes[] = {{47, 1}, {200, 1}, {1000, 1}, {5000, 1}, {200, 4}};
    for (const auto &shape : shapes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(shape.columns).arg(shape.rows).toStdString());
        QTemporaryDir dir;
        const QStringList pages = printedPages(wideTable(shape.columns, shape.rows), dir);
        EXPECT_EQ(sorted(markersOf(pages.join(u'\n'))),
                  sorted(expectedMarkers(shape.columns * shape.rows + 1) << QStringLiteral("Z0Z")));
        for (int page = 0; page < pages.size(); ++page)
            EXPECT_FALSE(pages[page].trimmed().isEmpty()) << "page " << page + 1 << " is blank";
    }
}

// Our RTF and DOCX of such tables open in a word processor (LibreOffice
// once hung on 5,000 cells of 121 twips with a gap of 70 on each side) and
// show every cell.
TEST(RtfPages, WideTablesOpenInAWordProcessorWithEveryCell)
{
    const struct {
        int columns, rows;
    } shapes[] = {{5000, 1}, {200, 4}};
    for (const auto &shape : shapes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(shape.columns).arg(shape.rows).toStdString());
        QTemporaryDir dir;
        engine::Report report;
        printedPages(wideTable(shape.columns, shape.rows), dir, report);
        const QStringList expected = sorted(expectedMarkers(shape.columns * shape.rows + 1) << QStringLiteral("Z0Z"));
        EXPECT_EQ(sorted(markersOf(textOfOurRtf(report, dir))), expected);

        const QString docx = dir.filePath(QStringLiteral("text.docx"));
        ASSERT_TRUE(report.exportWith(engine::docxExporter(), docx).ok);
        QString error;
        const QString txt =
            rtftest::convertWithLibreOffice(docx, QStringLiteral("txt:Text (encoded):UTF8"), dir.path(), &error);
        ASSERT_FALSE(txt.isEmpty()) << error.toStdString();
        EXPECT_EQ(sorted(markersOf(QString::fromUtf8(testsupport::readBytes(txt)))), expected);
    }
}

// A table inside a cell gets the room its outer cell was sized for: its
// columns keep their longest word, however they are given (an empty inner
// column beside a long bold word once left "Hyperconductivi" and "ty").
TEST(RtfPages, ColumnsOfTablesInsideCellsKeepTheirLongestWord)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\f0\\fs24 Outer\\cell"
                           "\\pard\\intbl\\itap2 \\nestcell\\fs28\\b Hyperconductivity\\b0\\nestcell"
                           "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx1800\\nestrow}"
                           "\\itap1\\cell\\row\\pard\\par}";
    QTemporaryDir dir;
    const QStringList pages = printedPages(rtf, dir);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(rtftest::wordsOf(pages.front()).contains(QStringLiteral("Hyperconductivity")))
        << pages.front().toStdString();
}

// Thai (as Unicode and in code page 874) and Korean print in fonts that
// have them. A character no installed font has (Tibetan here) is drawn as
// a visible mark, but stays itself in the PDF's text layer and in our RTF,
// as LibreOffice reads it.
TEST(RtfPages, EveryScriptKeepsItsCharactersInPdfAndRtf)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset222 Tahoma;}}"
                           "\\f0\\fs24 Thai (Unicode): \\u3648?\\u3617?\\u3639?\\u3629?\\u3591?\\par "
                           "Thai (code page 874): \\f1\\'e0\\'c1\\'d7\\'cd\\'a7\\f0\\par "
                           "Korean: \\u-10916?\\u-21139?\\u-14924? end\\par "
                           "Tibetan: \\u3904?\\u3905? end\\par}";
    QTemporaryDir dir;
    engine::Report report;
    const QStringList pages = printedPages(rtf, dir, report);
    ASSERT_EQ(pages.size(), 1);
    const QString thai = QStringLiteral("เมือง");
    EXPECT_EQ(pages.front().count(thai), 2) << pages.front().toStdString();
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Korean: 한국어 end")));
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Tibetan: ཀཁ end")));
    const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
    EXPECT_TRUE(pdfFontNames(pdf).contains(QLatin1String("Loma")));
    EXPECT_TRUE(pdfFontNames(pdf).contains(QLatin1String("WenQuanYi")));
    // The mark is drawn (U+FFFD), standing for the character it replaces:
    // its code maps to that character, for mupdf too.
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, plain});
    const QByteArray bytes = testsupport::readBytes(plain).toLower();
    EXPECT_TRUE(bytes.contains("> <0f40>"));
    EXPECT_TRUE(bytes.contains("> <0f41>"));
    EXPECT_TRUE(runTool(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                                   QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), pdf})
                    .contains(QRegularExpression(QStringLiteral("Tibetan:\\s*ཀཁ\\s*end"))));

    const QString read = textOfOurRtf(report, dir);
    EXPECT_EQ(read.count(thai), 2) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("한국어"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("ཀཁ"))) << read.toStdString();
}

// Word's vertical cells (\cltxbtlr, \cltxtbrl) print turned, each name
// whole in a column barely wider than a line, and the row is as tall as
// \trrh asks (2000 twips, 100 pt) where its names are shorter. Our RTF
// keeps their text.
TEST(RtfPages, VerticalCellsPrintTurnedInRowsOfTheirHeight)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
        "\\trowd\\trrh2000\\cellx1700\\cltxbtlr\\cellx2250\\cltxtbrl\\cellx2800\\cltxbtlr\\cellx3350\\cellx4650"
        "\\pard\\intbl\\f0\\fs22 Player\\cell Ann Richardson\\cell Tom Fitzgerald\\cell Leo Montgomery\\cell Sum\\cell"
        "\\row\\pard After\\par}";
    QTemporaryDir dir;
    engine::Report report;
    const QStringList pages = printedPages(rtf, dir, report);
    ASSERT_EQ(pages.size(), 1);
    const QString raw = runTool(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("text.pdf")), QStringLiteral("-")});
    for (const char *name : {"Ann Richardson", "Tom Fitzgerald", "Leo Montgomery"})
        EXPECT_TRUE(raw.contains(QLatin1String(name))) << name << " in\n" << raw.toStdString();
    const std::map<QString, QRectF> boxes = wordBoxes(dir.filePath(QStringLiteral("text.pdf")));
    for (const char *word : {"Richardson", "Fitzgerald", "Montgomery", "Player", "After"})
        ASSERT_TRUE(boxes.count(QLatin1String(word))) << word;
    // Turned: taller than wide; upright: wider than tall.
    for (const char *turned : {"Richardson", "Fitzgerald", "Montgomery"})
        EXPECT_GT(boxes.at(QLatin1String(turned)).height(), 2 * boxes.at(QLatin1String(turned)).width()) << turned;
    EXPECT_GT(boxes.at(QStringLiteral("Player")).width(), boxes.at(QStringLiteral("Player")).height());
    // Read upwards the name ends at the top, read downwards it starts there.
    EXPECT_LT(boxes.at(QStringLiteral("Richardson")).top(), boxes.at(QStringLiteral("Ann")).top());
    EXPECT_GT(boxes.at(QStringLiteral("Fitzgerald")).top(), boxes.at(QStringLiteral("Tom")).top());
    // The row is 100 pt tall: the text after the table starts below it.
    EXPECT_GT(boxes.at(QStringLiteral("After")).top() - boxes.at(QStringLiteral("Player")).top(), 95);

    const QString read = textOfOurRtf(report, dir);
    EXPECT_TRUE(read.contains(QStringLiteral("Leo Montgomery"))) << read.toStdString();
}

// Form fields show their state: a drop-down the chosen entry (\ffres, or
// \ffdefres where \ffres is 25, Word's "not set"), not the text stored as
// its result; a check box a ticked or empty box.
TEST(RtfPages, FormFieldsShowTheirState)
{
    const auto dropDown = [](const QByteArray &state) {
        return "{\\field{\\*\\fldinst FORMDROPDOWN {\\*\\formfield{\\fftype2" + state +
               "{\\*\\ffname Wahl}{\\*\\ffl Alpha}{\\*\\ffl Beta}}}}{\\fldrslt Beta}}";
    };
    const auto checkBox = [](const QByteArray &state) {
        return "{\\field{\\*\\fldinst FORMCHECKBOX {\\*\\formfield{\\fftype1" + state + "}}}{\\fldrslt }}";
    };
    struct Case {
        const char *what;
        QByteArray content;
        QString printed;
    };
    const Case cases[] = {
        {"defaults", "Pick " + dropDown("\\ffres25\\ffdefres0") + " then tick " + checkBox("\\ffres25\\ffdefres1") +
                         " done", QStringLiteral("Pick Alpha then tick \u2612 done")},
        {"chosen", "Pick " + dropDown("\\ffres1\\ffdefres0") + " then tick " + checkBox("\\ffres0\\ffdefres1") +
                       " done", QStringLiteral("Pick Beta then tick \u2610 done")},
        {"entry beyond the list keeps the stored result", "Pick " + dropDown("\\ffres7") + " done",
         QStringLiteral("Pick Beta done")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QStringList pages =
            printedPages("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + c.content + "\\par}", dir);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.front().simplified().section(QStringLiteral(" Seite"), 0, 0), c.printed);
    }
}

// A custom text of thousands of fonts, each used once (text pasted together
// from many sources): every word reaches the PDF, and our RTF gives each
// word its own font, as our reader reads it back. (What this costs as the
// count grows is measured by bench/manyfonts: the same per font.)
TEST(RtfPages, TextOfThousandsOfFontsKeepsEveryWordInItsFont)
{
    constexpr int kFonts = 3000;
    QByteArray table = "{\\fonttbl";
    QByteArray body;
    for (int i = 1; i <= kFonts; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + " Schrift " + n + ";}";
        body += "\\f" + n + " Z" + n + "Z " + (i % 40 == 0 ? "\\par\n" : "");
    }
    QTemporaryDir dir;
    engine::Report report;
    const QStringList pages = printedPages("{\\rtf1\\ansi" + table + "}\\fs20 " + body + "\\par}", dir, report);
    EXPECT_EQ(sorted(markersOf(pages.join(u'\n'))), sorted(expectedMarkers(kFonts)));

    const QString exported = dir.filePath(QStringLiteral("text.rtf"));
    ASSERT_TRUE(report.exportWith(engine::rtfExporter(), exported).ok);
    QTextDocument read;
    ASSERT_TRUE(engine::readRtf(testsupport::readBytes(exported), read).ok);
    for (int i : {1, 2, 1500, kFonts}) {
        SCOPED_TRACE(i);
        const QTextCursor found = read.find(QStringLiteral("Z%1Z").arg(i));
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Schrift %1").arg(i));
    }
}
