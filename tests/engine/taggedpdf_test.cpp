#include "enginetestsupport.h"

#include "engine/layout/textlayout.h"
#include "engine/paint/pagepainter.h"
#include "engine/paint/pdfexport.h"
#include "engine/pdf/pdfwriter.h"
#include "engine/rtf/rtfreader.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

QString fixtureFile(const QString &name)
{
    return testsupport::fixture(QStringLiteral("engine/") + name);
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The structure elements pdfinfo lists, in order, each with its indentation.
QStringList structureRoles(const QString &structure)
{
    QStringList roles;
    static const QRegularExpression role(QStringLiteral("^(\\s*)([A-Za-z0-9]+)(?: \\(|:|$)"));
    for (const QString &line : structure.split('\n')) {
        const QRegularExpressionMatch match = role.match(line);
        if (match.hasMatch() && !line.trimmed().startsWith('/'))
            roles.append(match.captured(1) + match.captured(2));
    }
    return roles;
}

// The quoted texts of pdfinfo -struct-text: every word inside an element.
QString structureText(const QString &structure)
{
    QString text;
    static const QRegularExpression quoted(QStringLiteral("^\\s*\"(.*)\"$"));
    for (const QString &line : structure.split('\n')) {
        const QRegularExpressionMatch match = quoted.match(line);
        if (match.hasMatch())
            text += match.captured(1) + u' ';
    }
    return text;
}

// The whole PDF with every stream decoded, to read its dictionaries.
QString uncompressed(const QString &pdf, const QTemporaryDir &dir)
{
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    runTool("qpdf", {"--qdf", "--object-streams=disable", pdf, plain});
    QFile file(plain);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

// A green picture of size as PNG, for the pictures of a custom text.
QByteArray greenPng(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// A page with what a measure page has: headings, a justified paragraph
// that wraps, a photo with its legend below, a list band, a table of a
// header row and a row, a bulleted rich text, two text columns side by
// side, a running header and a footer with the page counter.
const char *kStructuredPage =
    "<masterdata name=\"M\" height=\"40\" child=\"CBild\">"
    "<memo name=\"MemoTitle\" role=\"h1\" width=\"500\" height=\"24\" size=\"15\" bold=\"true\">Außenwand "
    "dämmen</memo>"
    "<memo name=\"MemoKopf\" role=\"artifact\" top=\"26\" width=\"500\" size=\"7\">Laufende Kopfzeile</memo>"
    "</masterdata>"
    "<child name=\"CBild\" height=\"200\" child=\"CText\">"
    "<picture name=\"PictureAS\" width=\"240\" height=\"180\"/>"
    "<memo name=\"MemoAlt\" top=\"182\" width=\"240\" size=\"8\">Ausgangssituation vor der Dämmung</memo>"
    "</child>"
    "<child name=\"CText\" height=\"60\" child=\"CListe\">"
    "<memo name=\"MemoKurzH\" role=\"h2\" width=\"660\" size=\"12\" bold=\"true\">Kurzbeschreibung</memo>"
    "<memo name=\"MemoKurz\" top=\"22\" width=\"300\" align=\"justify\">Die effiziente Dämmung offizieller "
    "Gebäude senkt die Heizkosten spürbar, schützt die Fassade vor Schlagregen und verbessert die "
    "Behaglichkeit in allen Räumen deutlich.</memo>"
    "</child>"
    "<child name=\"CListe\" role=\"list\" height=\"40\" child=\"CKopf\">"
    "<memo name=\"MemoNr\" width=\"20\">1\n2</memo>"
    "<memo name=\"MemoLegende\" left=\"24\" width=\"300\">Innenputz aus Gips\nMauerwerk aus Ziegeln</memo>"
    "</child>"
    "<child name=\"CKopf\" role=\"header\" height=\"16\" child=\"CZeile\">"
    "<memo name=\"MemoK1\" width=\"200\" bold=\"true\">Kostenposition</memo>"
    "<memo name=\"MemoK2\" left=\"210\" width=\"80\" bold=\"true\">mittel</memo>"
    "</child>"
    "<child name=\"CZeile\" role=\"row\" height=\"16\" child=\"CVorteile\">"
    "<memo name=\"MemoZ1\" width=\"200\">Gerüst</memo>"
    "<memo name=\"MemoZ2\" left=\"210\" width=\"80\">1200</memo>"
    "</child>"
    "<child name=\"CVorteile\" height=\"40\" child=\"CSpalten\">"
    "<rich name=\"RichVorteile\" width=\"300\">Vorteile</rich>"
    "</child>"
    "<child name=\"CSpalten\" height=\"60\">"
    "<memo name=\"MemoLinksH\" role=\"h2\" width=\"300\" bold=\"true\">Wärmeschutz</memo>"
    "<memo name=\"MemoRechtsH\" role=\"h2\" left=\"340\" width=\"300\" bold=\"true\">Feuchteschutz</memo>"
    "<memo name=\"MemoLinks\" top=\"20\" width=\"300\">Linke Spalte zuerst</memo>"
    "<memo name=\"MemoRechts\" left=\"340\" top=\"20\" width=\"300\">Rechte Spalte danach</memo>"
    "</child>"
    "<pagefooter name=\"F\" height=\"20\">"
    "<systemmemo name=\"MemoPage\" width=\"200\" size=\"8\">Seite [PAGE#] von [TOTALPAGES#]</systemmemo>"
    "</pagefooter>";

class TaggedPdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadXml(report, dir, pageTemplate(QString::fromUtf8(kStructuredPage)));
        report.setPictureFile(QStringLiteral("PictureAS"), fixtureFile("as.jpg"));
        report.setRichBulletList(QStringLiteral("RichVorteile"),
                                 {QStringLiteral("Geringere Heizkosten"), QStringLiteral("Höherer Wohnwert")},
                                 QStringLiteral("Arial"), 10);
        ASSERT_TRUE(report.prepare());
        report.setDocumentInfo(QStringLiteral("Modernisierungsempfehlung"), QStringLiteral("Büro Müller"));
    }

    QString exportTo(const QString &name, bool pdfA = true)
    {
        engine::PdfExportOptions options;
        options.openAfterExport = false;
        options.pdfA = pdfA;
        const QString pdf = dir.filePath(name);
        const engine::ExportResult result = report.exportPdf(pdf, options);
        EXPECT_TRUE(result.ok) << result.errorMessage.toStdString();
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
        return pdf;
    }

    QTemporaryDir dir;
    engine::Report report;
};

} // namespace

// The structure a screen reader walks: headings, paragraphs, the figure
// with its legend as alternative text, the list with labels and bodies, the
// table with header and data cells, the bulleted rich text (its bullets are
// drawn shapes, so its items have bodies only), two columns read one after
// the other; the running header and the footer are no part of
// it. Every word the page shows (but the artifacts) is inside an element.
TEST_F(TaggedPdfTest, StructureHoldsEveryWordInReadingOrder)
{
    const QString pdf = exportTo("tagged.pdf");
    int exitCode = -1;
    runTool("qpdf", {"--check", pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Tagged:\\s+yes")));

    const QString structure = runTool("pdfinfo", {"-struct-text", pdf});
    const QStringList roles = structureRoles(structure);
    const QStringList expected = {"Document", "  H1",      "  Figure",    "  P",       "  H2",
                                  "  P",      "  L",       "    LI",      "      Lbl", "      LBody",
                                  "    LI",   "      Lbl", "      LBody", "  Table",   "    TR",
                                  "      TH", "      TH",  "    TR",      "      TD",  "      TD",
                                  "  L",      "    LI",    "      LBody", "    LI",    "      LBody",
                                  "  H2",     "  P",       "  H2",        "  P"};
    EXPECT_EQ(roles, expected) << structure.toStdString();

    // Same words as the page's text layer, apart from the artifacts; the
    // bullets of the rich text are drawn, not written.
    QStringList pageWords = wordsOf(runTool("pdftotext", {pdf, "-"}));
    for (const char *artifact : {"Laufende", "Kopfzeile", "Seite", "1", "von", "1"})
        pageWords.removeOne(QString::fromUtf8(artifact));
    QStringList structureWords = wordsOf(structureText(structure));
    pageWords.sort();
    structureWords.sort();
    EXPECT_EQ(structureWords, pageWords) << structure.toStdString();

    const QString text = structureText(structure);
    EXPECT_TRUE(text.contains("Die effiziente Dämmung offizieller Gebäude senkt")) << text.toStdString();
    EXPECT_LT(text.indexOf("Linke Spalte zuerst"), text.indexOf("Feuchteschutz"));
    const QString plain = uncompressed(pdf, dir);
    EXPECT_TRUE(plain.contains("/Alt (Ausgangssituation vor der Dämmung)") || plain.contains("/Alt <feff"))
        << "figure without alternative text";
}

// PDF/A-2a and PDF/UA-1 as far as they can be checked here: every font
// embedded with a ToUnicode map, the sRGB output intent, metadata that
// claims the standards and says what the document information says,
// language, title shown, link annotations printable and in the structure.
// With PDF/A switched off the file is still tagged but claims nothing.
TEST_F(TaggedPdfTest, ClaimsPdfAAndUaWithWhatTheyRequire)
{
    const QString pdf = exportTo("archiv.pdf");
    const QStringList fontLines = runTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty());
    for (const QString &line : fontLines) {
        const QStringList columns = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns.mid(columns.size() - 5, 3), QStringList({"yes", "yes", "yes"}))
            << line.toStdString();
    }
    const QString plain = uncompressed(pdf, dir);
    for (const char *required :
         {"/S /GTS_PDFA1", "/DestOutputProfile", "/Lang (de-DE)", "/Marked true", "/DisplayDocTitle true",
          "/StructTreeRoot", "<pdfaid:part>2</pdfaid:part>", "<pdfaid:conformance>A</pdfaid:conformance>",
          "<pdfuaid:part>1</pdfuaid:part>",
          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Modernisierungsempfehlung", "/Tabs /S"})
        EXPECT_TRUE(plain.contains(QLatin1String(required))) << required;
    EXPECT_FALSE(plain.contains("/Encrypt"));
    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Modernisierungsempfehlung\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Büro Müller\\n")));
    // The XMP dates are the information's dates.
    const QRegularExpression xmpDate("<xmp:CreateDate>(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)");
    const QRegularExpression infoDate("/CreationDate \\(D:(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)");
    const auto xmp = xmpDate.match(plain);
    const auto dict = infoDate.match(plain);
    ASSERT_TRUE(xmp.hasMatch() && dict.hasMatch());
    EXPECT_EQ(xmp.capturedTexts().mid(1), dict.capturedTexts().mid(1));

    const QString plainFile = uncompressed(exportTo("schlicht.pdf", false), dir);
    EXPECT_FALSE(plainFile.contains("pdfaid"));
    EXPECT_FALSE(plainFile.contains("/OutputIntents"));
    EXPECT_TRUE(plainFile.contains("/StructTreeRoot"));
}

// Preview, printing and PDF show the same page: the PDF rendered by
// poppler and the painter's image of the page agree everywhere but in the
// smoothing of edges.
TEST_F(TaggedPdfTest, PdfPageLooksLikeThePaintedPage)
{
    const QString pdf = exportTo("vergleich.pdf");
    constexpr int dpi = 60;
    runTool("pdftoppm",
            {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", pdf, dir.filePath("pdf")});
    const QImage rendered = QImage(dir.filePath("pdf.png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(rendered.isNull());

    QImage painted(rendered.size(), QImage::Format_RGB32);
    painted.setDotsPerMeterX(qRound(dpi / 0.0254));
    painted.setDotsPerMeterY(qRound(dpi / 0.0254));
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        engine::scalePainterToUnits(painter, painted);
        engine::paintPreparedPage(painter, report.preparedDocument().pages.at(0), 0, 1);
    }
    const QImage reference = painted.convertToFormat(QImage::Format_Grayscale8);
    // Compared in cells of 4 x 4 pixels: glyph edges and picture scaling
    // differ by a pixel, a missing or misplaced word does not.
    constexpr int cell = 4;
    int cells = 0;
    int differing = 0;
    for (int y = 0; y + cell <= reference.height(); y += cell) {
        for (int x = 0; x + cell <= reference.width(); x += cell) {
            int sum[2] = {0, 0};
            for (int dy = 0; dy < cell; ++dy)
                for (int dx = 0; dx < cell; ++dx) {
                    sum[0] += reference.constScanLine(y + dy)[x + dx];
                    sum[1] += rendered.constScanLine(y + dy)[x + dx];
                }
            ++cells;
            if (std::abs(sum[0] - sum[1]) > 48 * cell * cell)
                ++differing;
        }
    }
    EXPECT_LT(differing, cells / 200) << differing << " of " << cells << " cells differ";
}

// A custom text keeps its structure: a heading given by its style alone
// is a heading, and its pictures are figures inside the paragraphs they
// stand in, described as the text describes them (Word's alternative
// text) or, without a description, in general words. The file stays
// PDF/A-2a and every word is in the structure.
TEST(TaggedCustomText, KeepsHeadingsByStyleAndPicturesAsFigures)
{
    const QByteArray png = greenPng(QSize(120, 60));
    const QByteArray rtf =
        R"({\rtf1\ansi{\stylesheet{\s0 Normal;}{\s1\fs32\b heading 1;}})"
        R"(\pard\s1 Eigene Hinweise\par\pard Text vor dem Bild\par)"
        R"(\pard{\*\shppict{\pict{\*\picprop{\sp{\sn wzDescription}{\sv Foto der Fassade}}}\pngblip )" +
        png.toHex() + R"(}}\par\pard Daneben {\pict\pngblip )" + png.toHex() + R"(} Text nach dem Bild\par})";
    QTextDocument text;
    ASSERT_TRUE(engine::readRtf(rtf, text).ok);

    QTemporaryDir dir;
    engine::Report report;
    loadXml(
        report, dir,
        pageTemplate(QStringLiteral("<masterdata name=\"M\" height=\"40\"><rich name=\"Rich\" width=\"600\" "
                                    "height=\"40\" size=\"10\"/></masterdata>")));
    ASSERT_TRUE(report.setRichDocument(QStringLiteral("Rich"), text));
    ASSERT_TRUE(report.prepare());
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    const QString pdf = dir.filePath(QStringLiteral("eigen.pdf"));
    const engine::ExportResult result = report.exportPdf(pdf, options);
    ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();

    const QString structure = runTool("pdfinfo", {"-struct-text", pdf});
    const QStringList roles = structureRoles(structure);
    EXPECT_EQ(roles.mid(0, 3), QStringList({"Document", "  H1", "  P"})) << structure.toStdString();
    EXPECT_EQ(roles.count("    Figure"), 2) << structure.toStdString();
    EXPECT_TRUE(structure.contains(QRegularExpression("H1[^\\n]*\\n\\s*\"Eigene Hinweise\"")))
        << structure.toStdString();
    QStringList pageWords = wordsOf(runTool("pdftotext", {pdf, "-"}));
    QStringList structureWords = wordsOf(structureText(structure));
    pageWords.sort();
    structureWords.sort();
    EXPECT_EQ(structureWords, pageWords) << structure.toStdString();
    const QString plain = uncompressed(pdf, dir);
    EXPECT_TRUE(plain.contains("/Alt (Foto der Fassade)"));
    EXPECT_TRUE(plain.contains("/Alt (Abbildung im Text)"));
    EXPECT_TRUE(plain.contains("<pdfaid:conformance>A</pdfaid:conformance>"));
}

// The parts of a very long text keep no shaping between layout and
// drawing, so Qt shapes a paragraph again as it draws it, and asking its
// layout for positions then moves the glyphs it is drawing: Qt goes on
// with the freed ones of a piece of text in two fonts (here Arial and a
// fallback font for "⌀" and "✓"), which crashes under make check-asan.
// Links and pictures are placed before: an indented paragraph with both
// and such characters gets its link as an annotation over the link's
// words and its picture as a figure with its description, and every
// character is in the text layer.
TEST(TaggedCustomText, LinksAndPicturesBesideFallbackFontsInTextsWithoutKeptShaping)
{
    const QByteArray png = greenPng(QSize(40, 20));
    // The text after the link runs over several lines: Qt shapes it only
    // when it draws them, after the first line.
    const QByteArray tail = QByteArray(" Die D\\u228?mmung h\\u228?lt an der Wand.").repeated(12);
    const QByteArray rtf =
        R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\f0\pard\li567 Rohr \u8960? 110 und \u10003? fertig, siehe )"
        R"({\field{\*\fldinst {HYPERLINK "https://www.bafa.de/beg"}}{\fldrslt {\ul BAFA-Seite}}} )"
        R"(und {\*\shppict{\pict{\*\picprop{\sp{\sn wzDescription}{\sv Rohrdurchf\u252?hrung}}}\pngblip )" +
        png.toHex() + R"(}} danach \u8960? 160.)" + tail + R"(\par})";
    auto text = std::make_shared<QTextDocument>();
    ASSERT_TRUE(engine::readRtf(rtf, *text).ok);
    engine::attachToLayoutDevice(*text, 500, false);

    engine::PreparedDocument document;
    document.pages.emplace_back();
    engine::PreparedItem item;
    item.name = QStringLiteral("Rich");
    item.rect = QRectF(60, 80, 500, engine::documentHeight(*text));
    item.text.document = text;
    document.pages.front().items.push_back(item);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lang.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const engine::PdfWriteOutcome outcome = engine::writePdf(document, file);
    file.close();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    QStringList shown = wordsOf(runTool("pdftotext", {pdf, "-"}));
    QStringList expected =
        wordsOf(QStringLiteral("Rohr ⌀ 110 und ✓ fertig, siehe BAFA-Seite und danach ⌀ 160.") +
                QStringLiteral(" Die Dämmung hält an der Wand.").repeated(12));
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected) << shown.join(u' ').toStdString();
    const QString plain = uncompressed(pdf, dir);
    EXPECT_TRUE(plain.contains(QStringLiteral("/Alt (Rohrdurchführung)")));
    EXPECT_TRUE(plain.contains("/S /Figure"));
    EXPECT_TRUE(plain.contains("/URI (https://www.bafa.de/beg)"));

    // The annotation covers the link's words (pdftotext gives them from the
    // page's top, the annotation from its bottom, both in points).
    static const QRegularExpression rect(
        QStringLiteral("/Rect \\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"));
    const QRegularExpressionMatch annotation = rect.match(plain);
    ASSERT_TRUE(annotation.hasMatch()) << plain.toStdString();
    const qreal pageHeight = 297 / 25.4 * 72;
    const QRectF area(
        QPointF(annotation.captured(1).toDouble(), pageHeight - annotation.captured(4).toDouble()),
        QPointF(annotation.captured(3).toDouble(), pageHeight - annotation.captured(2).toDouble()));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">BAFA-Seite</word>"));
    const QRegularExpressionMatch box = word.match(runTool("pdftotext", {"-bbox", pdf, "-"}));
    ASSERT_TRUE(box.hasMatch());
    const QRectF words(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                       QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(words))
        << "annotation " << area.left() << "," << area.top() << " " << area.width() << "x" << area.height()
        << ", words " << words.left() << "," << words.top() << " " << words.width() << "x" << words.height();
}
