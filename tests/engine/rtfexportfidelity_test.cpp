#include "engine/paint/pagepainter.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "engine/units.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QMap>
#include <QPainter>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A custom text must look the same in our PDF and in the word processor
// that opens our RTF: what the reader took from the source is written again.
namespace {

// Line spacing of three kinds, a list item on the second level and a font
// that no machine has, with an installed alternative.
const QByteArray kSource = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                           "{\\f1\\fnil Gibtsnicht Grotesk{\\*\\falt DejaVu Serif};}}\r\n"
                           "\\pard\\f0\\fs20 Anfang\\par\r\n"
                           "\\pard\\sl480\\slmult1 Doppelt\\line Zweifach\\par\r\n"
                           "\\pard\\sl-600\\slmult0 Genau\\line Dreissig\\par\r\n"
                           "\\pard\\sl400\\slmult0 Mindestens\\line Zwanzig\\par\r\n"
                           "\\pard\\ls1\\ilvl1{\\listtext \\'95\\tab}Listenpunkt\\par\r\n"
                           "\\pard\\f1 Ersatzschrift\\par}";

struct WordBox {
    QString text;
    qreal left = 0; // points
    qreal top = 0;
    qreal right = 0;
};

// Every word of a PDF with its box, in reading order.
std::vector<WordBox> wordBoxes(const QString &pdf)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<WordBox> boxes;
    const QString html =
        enginetest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        boxes.push_back({match.captured(4), match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble()});
    }
    return boxes;
}

// The first word of each text and its top-left corner (points) in a PDF.
QMap<QString, QPointF> wordPositions(const QString &pdf)
{
    QMap<QString, QPointF> positions;
    for (const WordBox &box : wordBoxes(pdf))
        if (!positions.contains(box.text))
            positions.insert(box.text, QPointF(box.left, box.top));
    return positions;
}

// The custom text page: the read document in a rich view that flows.
void prepareCustomText(engine::Report &report, const QTemporaryDir &dir, const QTextDocument &document)
{
    enginetest::loadXml(
        report, dir,
        enginetest::pageTemplate(QStringLiteral(
            "<masterdata name=\"M\" height=\"20\" split=\"true\">"
            "<rich name=\"Rich\" left=\"0\" top=\"0\" width=\"700\" height=\"20\" size=\"10\"/>"
            "</masterdata>")));
    report.setRichDocument(QStringLiteral("Rich"), document);
    report.prepare();
}

// Pixel rows of a printed page (one pixel per screen unit) that hold a dark
// horizontal run of at least 100 pixels: a table line, never text.
int rowsWithLongLines(const engine::PreparedPage &page)
{
    QImage image(int(page.sizeMm.width() / 25.4 * 96), int(page.sizeMm.height() / 25.4 * 96),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        engine::scalePainterToUnits(painter, image);
        engine::paintPreparedPage(painter, page, 0, 1);
    }
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        rows += longest >= 100;
    }
    return rows;
}

} // namespace

TEST(RtfExportFidelity, writesTheLineSpacingListIndentAndAlternativeFontThatWereRead)
{
    QTextDocument source;
    ASSERT_TRUE(engine::readRtf(kSource, source).ok);
    engine::Report report;
    QTemporaryDir dir;
    prepareCustomText(report, dir, source);
    const QByteArray rtf = engine::rtfFromPreparedDocument(report.preparedDocument());
    EXPECT_TRUE(rtf.contains("\\sl480\\slmult1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\sl-600\\slmult0"));
    EXPECT_TRUE(rtf.contains("\\sl400\\slmult0"));
    EXPECT_TRUE(rtf.contains("Gibtsnicht Grotesk{\\*\\falt DejaVu Serif};"));

    QTextDocument back;
    ASSERT_TRUE(engine::readRtf(rtf, back).ok);
    const struct {
        const char *word;
        QTextBlockFormat::LineHeightTypes type;
        qreal height;
    } spacings[] = {
        {"Doppelt", QTextBlockFormat::ProportionalHeight, 200},
        {"Genau", QTextBlockFormat::FixedHeight, 40},
        {"Mindestens", QTextBlockFormat::MinimumHeight, 400 / 15.0},
    };
    // A word as written back, with the break points of its hyphenation.
    const auto find = [&back](const QString &word) {
        QString pattern;
        for (const QChar c : word)
            pattern += QRegularExpression::escape(QString(c)) + QStringLiteral("\u00AD?");
        return back.find(QRegularExpression(pattern));
    };
    for (const auto &s : spacings) {
        const QTextBlockFormat format = find(QString::fromLatin1(s.word)).blockFormat();
        EXPECT_EQ(format.lineHeightType(), s.type) << s.word;
        EXPECT_NEAR(format.lineHeight(), s.height, 0.1) << s.word;
    }
    EXPECT_EQ(find(QStringLiteral("Ersatzschrift")).charFormat().fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Gibtsnicht Grotesk"), QStringLiteral("DejaVu Serif")}));
    const QTextBlock item = find(QStringLiteral("Listenpunkt")).block();
    ASSERT_NE(item.textList(), nullptr);
    EXPECT_EQ(item.textList()->format().indent(), 2);
}

TEST(RtfExportFidelity, wordProcessorPlacesTheTextOfACustomTextAsThePdfDoes)
{
    QTemporaryDir dir;
    QTextDocument source;
    ASSERT_TRUE(engine::readRtf(kSource, source).ok);
    engine::Report report;
    prepareCustomText(report, dir, source);
    const QString pdf = dir.filePath(QStringLiteral("ours.pdf"));
    const QString rtf = dir.filePath(QStringLiteral("word.rtf"));
    engine::PdfExportOptions pdfOptions;
    pdfOptions.openAfterExport = false;
    ASSERT_TRUE(report.exportPdf(pdf, pdfOptions).ok);
    QString error;
    {
        const engine::ExportResult written = engine::exportRtf(report.preparedDocument(), rtf);
        ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    }
    const QString converted = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();

    const QMap<QString, QPointF> ours = wordPositions(pdf);
    const QMap<QString, QPointF> word = wordPositions(converted);
    const auto lineDistance = [](const QMap<QString, QPointF> &at, const char *first, const char *second) {
        return at.value(QString::fromLatin1(second)).y() - at.value(QString::fromLatin1(first)).y();
    };
    for (const auto &[first, second] : {std::pair{"Doppelt", "Zweifach"}, std::pair{"Genau", "Dreissig"},
                                        std::pair{"Mindestens", "Zwanzig"}}) {
        ASSERT_TRUE(ours.contains(first) && word.contains(first) && word.contains(second)) << first;
        EXPECT_NEAR(lineDistance(word, first, second), lineDistance(ours, first, second), 1.5) << first;
    }
    EXPECT_NEAR(lineDistance(ours, "Genau", "Dreissig"), 30, 0.5) << "exactly 600 twips";
    ASSERT_TRUE(word.contains(QStringLiteral("Listenpunkt")));
    EXPECT_NEAR(word.value(QStringLiteral("Listenpunkt")).x(), ours.value(QStringLiteral("Listenpunkt")).x(),
                2);
    EXPECT_NEAR(word.value(QStringLiteral("Anfang")).x(), ours.value(QStringLiteral("Anfang")).x(), 2);
}

// Word draws a table's grid only where the cells carry lines: a bordered
// table keeps its lines in our print and in our RTF, a layout table stays
// without any. Cell lines (\clbrdr), row lines (\trbrdr) and \brdrnone.
TEST(RtfExportFidelity, tableLinesAreDrawnWhereTheSourceDrawsThem)
{
    const QByteArray cellLines = "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
                                 "\\clbrdrr\\brdrs\\brdrw10 ";
    const QByteArray source = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
                              // Word: every cell with its four lines
                              "\\trowd\\trgaph108" + cellLines + "\\cellx3000" + cellLines +
                              "\\cellx6000\\pard\\intbl Gitter\\cell Zwei\\cell\\row "
                              // a layout table: no lines at all
                              "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl Ohne\\cell Linien\\cell\\row "
                              "\\pard Zwischen\\par "
                              // lines given by the row, one taken away again
                              "\\trowd\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs"
                              "\\trbrdrh\\brdrs\\trbrdrv\\brdrs \\clbrdrt\\brdrnone\\cellx3000\\cellx6000"
                              "\\pard\\intbl Zeile\\cell Rand\\cell\\row\\pard Ende\\par}";
    QTextDocument document;
    ASSERT_TRUE(engine::readRtf(source, document).ok);
    const auto cellFormat = [&](const char *word) {
        const QTextCursor at = document.find(QString::fromLatin1(word));
        return at.currentTable()->cellAt(at).format().toTableCellFormat();
    };
    EXPECT_GT(cellFormat("Gitter").topBorder(), 0);
    EXPECT_GT(cellFormat("Zwei").rightBorder(), 0);
    EXPECT_EQ(cellFormat("Ohne").topBorder(), 0);
    EXPECT_EQ(cellFormat("Linien").leftBorder(), 0);
    EXPECT_EQ(cellFormat("Zeile").topBorder(), 0) << "\\brdrnone takes the row's line away";
    EXPECT_GT(cellFormat("Zeile").bottomBorder(), 0);
    EXPECT_GT(cellFormat("Rand").topBorder(), 0);

    // The lines reach the page: long dark runs across the cells, which text
    // never makes; the layout table alone has none.
    engine::Report report;
    QTemporaryDir dir;
    prepareCustomText(report, dir, document);
    EXPECT_GE(rowsWithLongLines(report.preparedDocument().pages.at(0)), 3);
    QTextDocument layoutOnly;
    ASSERT_TRUE(engine::readRtf("{\\rtf1\\ansi\\trowd\\cellx3000\\cellx6000\\pard\\intbl Ohne\\cell "
                                "Linien\\cell\\row\\pard Ende\\par}",
                                layoutOnly)
                    .ok);
    engine::Report layoutReport;
    prepareCustomText(layoutReport, dir, layoutOnly);
    EXPECT_EQ(rowsWithLongLines(layoutReport.preparedDocument().pages.at(0)), 0);

    // Our RTF writes what was read.
    const QByteArray rtf = engine::rtfFromPreparedDocument(report.preparedDocument());
    const qsizetype layoutRow = rtf.indexOf("Ohne");
    const qsizetype rowStart = rtf.lastIndexOf("\\trowd", layoutRow);
    EXPECT_FALSE(rtf.mid(rowStart, layoutRow - rowStart).contains("\\clbrdr")) << "the layout table";
    const qsizetype gridRow = rtf.lastIndexOf("\\trowd", rtf.indexOf("Gitter"));
    EXPECT_TRUE(rtf.mid(gridRow, rtf.indexOf("Gitter") - gridRow).contains("\\clbrdrt\\brdrs")) << rtf.toStdString();
}

namespace {

engine::PreparedItem sideBySideText(const QString &words, qreal left)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document->setPlainText(words);
    engine::PreparedItem item;
    item.rect = QRectF(left, engine::mmToUnits(10), 300, 200);
    item.text.document = document;
    return item;
}

} // namespace

// Texts that stand side by side keep the space between them in the word
// processor: the left one wraps at the edge of its own frame, as on our
// pages, not where its neighbour begins; the columns stay where they were.
TEST(RtfExportFidelity, textsSideBySideKeepTheSpaceBetweenThem)
{
    const qreal margin = engine::mmToUnits(10);
    engine::PreparedDocument document;
    engine::PreparedPage page;
    page.items = {sideBySideText(QStringLiteral("li ").repeated(150), margin),
                  sideBySideText(QStringLiteral("re ").repeated(150), margin + 340)};
    document.pages.push_back(page);
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("spalten.rtf"));
    const engine::ExportResult written = engine::exportRtf(document, rtf);
    ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    QString error;
    const QString pdf = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();

    qreal leftStart = 1e9, leftEnd = 0, rightStart = 1e9;
    for (const WordBox &box : wordBoxes(pdf)) {
        if (box.text == QLatin1String("li")) {
            leftStart = qMin(leftStart, box.left);
            leftEnd = qMax(leftEnd, box.right);
        } else if (box.text == QLatin1String("re")) {
            rightStart = qMin(rightStart, box.left);
        }
    }
    ASSERT_LT(leftEnd, 1e9);
    const qreal pointsPerUnit = 0.75;
    EXPECT_NEAR(rightStart - leftStart, 340 * pointsPerUnit, 2);
    EXPECT_LE(leftEnd - leftStart, 300 * pointsPerUnit + 1);
}
