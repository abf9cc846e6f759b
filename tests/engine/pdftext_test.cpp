#include "enginetestsupport.h"

#include "engine/paint/pdfexport.h"
#include "engine/pdf/textshaping.h"
#include "engine/rtf/rtfreader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

#include <ctime>

using namespace enginetest;

// The text of our PDFs as readers get it: every word as it was written,
// whatever font, ligature, soft hyphen or script it was drawn with; dates
// alike in the document information and the metadata; fonts that cannot be
// embedded replaced, never drawn as nothing; languages marked; each page
// naming only what it draws with.
namespace {

struct Exported {
    QString pdf;
    engine::ExportResult result;
};

// rtf as a custom text on the RTF import template, exported to dir/name.
Exported exportRtf(const QByteArray &rtf, const QTemporaryDir &dir, const QString &name)
{
    engine::Report report;
    enginetest::prepareCustomText(report, rtf);
    Exported exported{dir.filePath(name), {}};
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    exported.result = report.exportPdf(exported.pdf, options);
    EXPECT_TRUE(exported.result.ok) << exported.result.errorMessage.toStdString();
    int qpdfExit = -1;
    const QString check =
        runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), exported.pdf}, &qpdfExit);
    EXPECT_EQ(qpdfExit, 0) << check.toStdString();
    return exported;
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The words of the first page's body as poppler and as mupdf extract them
// (without the page footer).
QStringList popplerWords(const QString &pdf)
{
    QStringList words = wordsOf(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    return words.mid(0, words.indexOf(QStringLiteral("Seite")));
}

QStringList mupdfWords(const QString &pdf)
{
    QStringList words = wordsOf(runTool(
        QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                   QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), pdf}));
    return words.mid(0, words.indexOf(QStringLiteral("Seite")));
}

// The whole PDF with every stream decoded, to read its dictionaries and
// content.
QByteArray uncompressed(const QString &pdf)
{
    const QString plain = pdf + QStringLiteral(".qdf");
    runTool(QStringLiteral("qpdf"),
            {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, plain});
    return testsupport::readBytes(plain);
}

// The boxes of the words pdftotext finds on page 1, in PDF points from the
// top left, in reading order.
std::vector<std::pair<QString, QRectF>> wordBoxes(const QString &pdf)
{
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                  QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::pair<QString, QRectF>> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.emplace_back(m.captured(5),
                           QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

// Page 1 as poppler draws it, at 72 dpi: one pixel a point.
QImage pageImage(const QString &pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Dark pixels inside box of image.
int inkIn(const QImage &image, const QRectF &box)
{
    int dark = 0;
    const QRect area = box.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

// Dates in the document information and in the XMP metadata name the same
// moment with the zone's offset, east and west of Greenwich and in a zone
// half an hour off the hour.
TEST(PdfText, DatesAgreeInEveryTimeZone)
{
    const QByteArray saved = qgetenv("TZ");
    const struct {
        const char *tz;
        const char *info;
        const char *xmp;
    } zones[] = {
        {"CET-1", "+01'00'", "+01:00"},
        {"<+0530>-5:30", "+05'30'", "+05:30"},
        {"<-0330>3:30", "-03'30'", "-03:30"},
    };
    QTemporaryDir dir;
    for (const auto &zone : zones) {
        SCOPED_TRACE(zone.tz);
        qputenv("TZ", zone.tz);
        tzset();
        const QString pdf = exportRtf("{\\rtf1\\ansi Datum\\par}", dir, QStringLiteral("datum.pdf")).pdf;
        const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-rawdates"), pdf});
        const QRegularExpressionMatch created =
            QRegularExpression(
                QStringLiteral("CreationDate:\\s+D:(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\S+)"))
                .match(info);
        ASSERT_TRUE(created.hasMatch()) << info.toStdString();
        EXPECT_EQ(created.captured(7), QLatin1String(zone.info));
        const QString xmp = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
        const QString expected =
            QStringLiteral("<xmp:CreateDate>%1-%2-%3T%4:%5:%6%7</xmp:CreateDate>")
                .arg(created.captured(1), created.captured(2), created.captured(3), created.captured(4),
                     created.captured(5), created.captured(6), QLatin1String(zone.xmp));
        EXPECT_TRUE(xmp.contains(expected)) << expected.toStdString() << " in\n" << xmp.toStdString();
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

// Fonts word processors name, as this machine has them (URW's Helvetica,
// Times, Courier, Palatino, Bookman, some installed as Type 1 faces
// without TrueType or OpenType tables), and a Type 1 face for certain:
// every word is drawn and extracts, in the face itself where it can be
// embedded, in a fallback of its kind with a German warning where not; no
// font program is empty.
TEST(PdfText, EveryFontDrawsItsTextOrFallsBackWithAWarning)
{
    const QString type1 = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    if (!QFileInfo::exists(type1))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    QTemporaryDir dir;
    // The Type 1 face under a name no other face has (the names stand in
    // its clear-text header; "Nimbus Sans" and "Typeone Sans" are of one
    // length).
    QByteArray face = testsupport::readBytes(type1);
    face.replace(QByteArray("(Nimbus Sans)"), QByteArray("(Typeone Sans)"));
    const int id = QFontDatabase::addApplicationFont(writeFile(dir, QStringLiteral("typeone.t1"), face));
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Typeone Sans")));
    const Exported exported = exportRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Helvetica;}{\\f1\\fnil Times;}{\\f2\\fnil Courier;}"
        "{\\f3\\fnil Palatino;}{\\f4\\fnil Bookman;}{\\f5\\fswiss Typeone Sans;}}"
        "\\f0 Helvetica Zeile {\\b fett} {\\i kursiv}\\par \\f1 Times Zeile {\\b fett} {\\i kursiv}\\par "
        "\\f2 Courier Zeile {\\b fett} {\\i kursiv}\\par \\f3 Palatino Zeile {\\b fett} {\\i kursiv}\\par "
        "\\f4 Bookman Zeile {\\b fett} {\\i kursiv}\\par \\f5 Typeone Zeile\\par}",
        dir, QStringLiteral("schriften.pdf"));
    QFontDatabase::removeApplicationFont(id);
    const QStringList expected =
        wordsOf(QStringLiteral("Helvetica Zeile fett kursiv Times Zeile fett kursiv Courier Zeile fett "
                               "kursiv Palatino Zeile fett kursiv "
                               "Bookman Zeile fett kursiv Typeone Zeile"));
    EXPECT_EQ(popplerWords(exported.pdf), expected);
    EXPECT_EQ(mupdfWords(exported.pdf), expected);
    // Every word is drawn: ink where the text layer has it.
    const QImage page = pageImage(exported.pdf);
    ASSERT_FALSE(page.isNull());
    for (const auto &[word, box] : wordBoxes(exported.pdf)) {
        if (word.startsWith(QStringLiteral("Seite")))
            break;
        EXPECT_GT(inkIn(page, box), 4) << "nothing drawn for " << word.toStdString();
    }
    // Each font in the file is embedded, none empty.
    for (const QString &line :
         runTool(QStringLiteral("pdffonts"), {exported.pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList columns =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Typeone"))) << line.toStdString();
    }
    EXPECT_FALSE(uncompressed(exported.pdf).contains("/Length 12\n")) << "an empty font program";
    EXPECT_TRUE(exported.result.warnings.contains(QStringLiteral(
        "Die Schrift „Typeone Sans“ kann nicht in die PDF-Datei eingebettet werden (sie ist keine "
        "TrueType- oder OpenType-Schrift); ihr Text steht dort in „Liberation Sans“.")))
        << exported.result.warnings.join(u'\n').toStdString();
    for (const QString &warning : exported.result.warnings)
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^Die Schrift „.+“ kann nicht in die PDF-Datei eingebettet werden "
                                       "\\(sie ist keine TrueType- oder OpenType-Schrift\\); ihr Text "
                                       "steht dort in „.+“\\.$"))
                        .match(warning)
                        .hasMatch())
            << warning.toStdString();
}

// A font whose licence forbids embedding (fsType 2, "restricted") does not
// go into the file: its text is drawn in a fallback, and the user is told.
TEST(PdfText, AFontThatMayNotBeEmbeddedFallsBackWithAWarning)
{
    QTemporaryDir dir;
    QByteArray font = testsupport::readBytes(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    if (font.isEmpty())
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    // The same font under a name of its own ("Liberation Sans" and
    // "Restricted Sans" are of one length), with fsType 2 in its OS/2 table.
    font.replace(QByteArray("Liberation Sans"), QByteArray("Restricted Sans"));
    const QByteArray utf16("\0L\0i\0b\0e\0r\0a\0t\0i\0o\0n\0 \0S\0a\0n\0s", 30);
    font.replace(utf16, QByteArray("\0R\0e\0s\0t\0r\0i\0c\0t\0e\0d\0 \0S\0a\0n\0s", 30));
    font.replace(QByteArray("LiberationSans"), QByteArray("RestrictedSans"));
    const QByteArray utf16Ps("\0L\0i\0b\0e\0r\0a\0t\0i\0o\0n\0S\0a\0n\0s", 28);
    font.replace(utf16Ps, QByteArray("\0R\0e\0s\0t\0r\0i\0c\0t\0e\0d\0S\0a\0n\0s", 28));
    const int tables = (uchar(font[4]) << 8) | uchar(font[5]);
    bool patched = false;
    for (int i = 0; i < tables; ++i) {
        const int record = 12 + 16 * i;
        if (font.mid(record, 4) == "OS/2") {
            const int offset = qFromBigEndian<quint32>(font.constData() + record + 8);
            font[offset + 8] = 0;
            font[offset + 9] = 2;
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    const QString path = writeFile(dir, QStringLiteral("restricted.ttf"), font);
    const int id = QFontDatabase::addApplicationFont(path);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Restricted Sans")));

    const Exported exported = exportRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Restricted Sans;}}"
                                        "\\f0 Gesch\\'fctzte Schrift bleibt lesbar\\par}",
                                        dir, QStringLiteral("lizenz.pdf"));
    QFontDatabase::removeApplicationFont(id);
    EXPECT_EQ(popplerWords(exported.pdf), wordsOf(QStringLiteral("Geschützte Schrift bleibt lesbar")));
    const QString fonts = runTool(QStringLiteral("pdffonts"), {exported.pdf});
    EXPECT_FALSE(fonts.contains(QStringLiteral("Restricted"))) << fonts.toStdString();
    EXPECT_EQ(
        exported.result.warnings,
        QStringList{QStringLiteral("Die Schrift „Restricted Sans“ kann nicht in die PDF-Datei eingebettet "
                                   "werden (ihre Lizenz verbietet das Einbetten); ihr Text steht dort in "
                                   "„Liberation Sans“.")});
}

// Where one glyph stands for different text in different places, every
// place extracts as the characters it was shaped from: a ligature of "ff"
// beside one of "fff", a soft hyphen inside a line (no glyph) and at a
// line's end (a hyphen), Thai clusters whose glyphs are not in the order
// of their characters.
TEST(PdfText, EveryGlyphExtractsAsTheCharactersItWasShapedFrom)
{
    const struct {
        const char *what;
        QByteArray rtf;
        QString words; // as extracted
    } cases[] = {
        {"ligatures",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Calibri;}}\\f0 Kunststofffenster ersetzen, danach "
         "sind die Stoffe. Schifffahrt, Auffahrt und Affe\\par}",
         QStringLiteral(
             "Kunststofffenster ersetzen, danach sind die Stoffe. Schifffahrt, Auffahrt und Affe")},
        {"soft hyphen inside a line",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 Wand\\-verkleidung vor der "
         "Energieeffizienzhaus-Sanierung\\par}",
         QStringLiteral("Wandverkleidung vor der Energieeffizienzhaus-Sanierung")},
        {"Thai clusters",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 \\u3585?\\u3635?\\u3621?\\u3633?"
         "\\u3591? \\u3609?\\u3657?\\u3635? \\u3607?\\u3637?\\u3656?\\u3609?\\u3637?\\u3656?\\par}",
         QStringLiteral("กำลัง น้ำ ที่นี่")},
    };
    // Thai SARA AM is drawn as NIKHAHIT and SARA AA, its compatibility
    // decomposition, and extracts as that; poppler's guess of where words
    // end may also split a Thai word, whose letters stay all in order.
    const auto normalized = [](const QStringList &words) {
        return words.join(u' ').normalized(QString::NormalizationForm_KC);
    };
    const auto joined = [&](const QStringList &words) { return normalized(words).remove(u' '); };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Exported exported = exportRtf(c.rtf, dir, QStringLiteral("text.pdf"));
        EXPECT_EQ(joined(popplerWords(exported.pdf)), joined(wordsOf(c.words)));
        EXPECT_EQ(normalized(mupdfWords(exported.pdf)), normalized(wordsOf(c.words)));
        EXPECT_TRUE(exported.result.warnings.isEmpty()) << exported.result.warnings.join(u'\n').toStdString();
    }
}

// Each glyph gets the characters it was shaped from: a soft hyphen inside
// a line has no glyph and goes with none, one the line broke at is the
// hyphen drawn there; a ligature of "ff" before an "f" of its own takes two
// letters, not one. (Glyphs are given by the characters whose glyphs they
// are; '#' is a glyph of none of the text's letters, a ligature.)
TEST(PdfText, GlyphsGetTheCharactersTheyWereShapedFrom)
{
    QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Liberation Sans")));
    ASSERT_TRUE(font.isValid());
    const struct {
        const char *what;
        QString text;
        QString glyphs;
        QStringList shows;
    } cases[] = {
        {"soft hyphen inside a line",
         QStringLiteral("Wand\u00ADver"),
         QStringLiteral("Wandver"),
         {"W", "a", "n", "d", "v", "e", "r"}},
        {"soft hyphen at the line's end",
         QStringLiteral("Wand\u00AD"),
         QStringLiteral("Wand-"),
         {"W", "a", "n", "d", "\u00AD"}},
        {"ligature before its own letter",
         QStringLiteral("offfen"),
         QStringLiteral("o#fen"),
         {"o", "ff", "f", "e", "n"}},
        {"ligatures one word apart",
         QStringLiteral("Stoffe flie"),
         QStringLiteral("Sto#e #ie"),
         {"S", "t", "o", "ff", "e", " ", "fl", "i", "e"}},
        {"ligature of three",
         QStringLiteral("Schifffahrt"),
         QStringLiteral("Schi#ahrt"),
         {"S", "c", "h", "i", "fff", "a", "h", "r", "t"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        engine::ShapedText shaped;
        shaped.fonts.push_back(font);
        for (const QChar glyph : c.glyphs) {
            const quint32 index = glyph == u'#' ? font.glyphIndexesForString(QStringLiteral("Q")).value(0)
                                                : font.glyphIndexesForString(QString(glyph)).value(0);
            shaped.glyphs.push_back({0, index, QPointF(), 0, 0, {}});
        }
        engine::assignCharacters(c.text, shaped);
        QStringList shows;
        for (const engine::ShapedGlyph &glyph : shaped.glyphs)
            shows.append(c.text.mid(glyph.from, glyph.length));
        EXPECT_EQ(shows, c.shows);
    }
}

// Characters no installed font has are drawn as a mark that extracts as
// the characters themselves, for every reader, and the paragraph around
// them stays whole in the structure's text.
TEST(PdfText, CharactersWithoutAFontExtractAsThemselves)
{
    QTemporaryDir dir;
    const Exported exported = exportRtf("{\\rtf1\\ansi Tibetisch \\u3904?\\u3905? und weiter\\par}", dir,
                                        QStringLiteral("tibet.pdf"));
    const QStringList expected = wordsOf(QStringLiteral("Tibetisch ཀཁ und weiter"));
    EXPECT_EQ(popplerWords(exported.pdf), expected);
    EXPECT_EQ(mupdfWords(exported.pdf), expected);
    const QString structure =
        runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-struct-text"), exported.pdf});
    EXPECT_TRUE(structure.contains(QStringLiteral("Tibetisch ཀཁ und weiter"))) << structure.toStdString();
}

// Text in another language than the document's German carries its own
// /Lang: by its script (Thai, Korean), or as the RTF's \lang says.
TEST(PdfText, OtherLanguagesAreMarked)
{
    QTemporaryDir dir;
    const Exported exported = exportRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 Deutsch \\u3609?\\u3657?\\u3635? und "
        "\\u-10916?\\u-21139? {\\lang1033 English words} {\\lang1031 wieder deutsch}\\par}",
        dir, QStringLiteral("sprachen.pdf"));
    const QByteArray plain = uncompressed(exported.pdf);
    for (const char *language : {"/Lang (th)", "/Lang (ko)", "/Lang (en-US)"})
        EXPECT_TRUE(plain.contains(language)) << language;
    EXPECT_FALSE(
        QString::fromLatin1(plain).contains(QRegularExpression(QStringLiteral("MCID \\d+ /Lang \\(de"))))
        << "the document's own language is not repeated";
    EXPECT_EQ(mupdfWords(exported.pdf).join(u' ').normalized(QString::NormalizationForm_KC),
              QStringLiteral("Deutsch น้ำ und 한국 English words wieder deutsch")
                  .normalized(QString::NormalizationForm_KC));
}

// Each page names only the fonts and pictures it draws with, so that a
// page taken out of the file is no bigger than its own pictures; a font
// Qt makes bold and italic of one face (a Chinese font) is embedded once.
TEST(PdfText, PagesNameOnlyWhatTheyUse)
{
    QTemporaryDir dir;
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"900\">"
                         "<picture name=\"Foto\" width=\"400\" height=\"300\"/>"
                         "<rich name=\"Text\" top=\"320\" width=\"600\" height=\"200\"/></masterdata>"));
    QTextDocument cjk;
    ASSERT_TRUE(engine::readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil WenQuanYi Micro Hei;}}\\f0 "
                                "\\u20013?\\u25991? {\\b \\u20013?\\u25991?} {\\i \\u20013?\\u25991?}\\par}",
                                cjk)
                    .ok);
    const QString photos[2] = {dir.filePath("eins.jpg"), dir.filePath("zwei.jpg")};
    for (int i = 0; i < 2; ++i) {
        QImage noise(900, 700, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 7 + y * 13 + i * 50) % 256, (x * y + i) % 256, (x ^ y) % 256));
        ASSERT_TRUE(noise.save(photos[i], "JPEG", 90));
        report.setPictureFile(QStringLiteral("Foto"), photos[i]);
        report.setRichDocument(QStringLiteral("Text"), cjk);
        ASSERT_TRUE(report.prepare(i == 0));
    }
    const QString pdf = dir.filePath("seiten.pdf");
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    ASSERT_TRUE(report.exportPdf(pdf, options).ok);
    ASSERT_EQ(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")), true);
    const QString one = dir.filePath("seite1.pdf");
    int exitCode = -1;
    runTool(QStringLiteral("pdfseparate"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, one},
            &exitCode);
    ASSERT_EQ(exitCode, 0);
    const qint64 photo = QFileInfo(photos[0]).size();
    EXPECT_LT(QFileInfo(pdf).size(), 2 * photo + 200 * 1024);
    EXPECT_LT(QFileInfo(one).size(), photo + 50 * 1024) << "photo " << photo;
    EXPECT_EQ(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), one})
                  .split(u'\n', Qt::SkipEmptyParts)
                  .size(),
              3);
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf})
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .filter(QStringLiteral("WenQuanYi"));
    EXPECT_EQ(fonts.size(), 1) << fonts.join(u'\n').toStdString();
}

// Without any usable font (a fontconfig that knows only an empty folder)
// the export says so in German and ends with exit code 1, leaving no file,
// instead of crashing.
TEST(PdfText, NoFontAtAllIsReportedNotACrash)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("leer")));
    const QString config =
        writeFile(dir, QStringLiteral("fonts.conf"),
                  "<?xml version=\"1.0\"?><fontconfig><dir>" + dir.filePath("leer").toUtf8() +
                      "</dir><cachedir>" + dir.filePath("cache").toUtf8() + "</cachedir></fontconfig>");
    const QString fr3 = writeFile(
        dir, QStringLiteral("t.fr3"),
        pageTemplate(
            QStringLiteral(
                "<masterdata name=\"M\" height=\"20\"><memo name=\"MemoA\">Text</memo></masterdata>"))
            .toUtf8());
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    QProcess process;
    QProcessEnvironment environment = testsupport::batchEnvironment({});
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BRIXTAL_TEMPLATE_TOOL), {QStringLiteral("--pdf"), pdf, fr3});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(process.readAllStandardError())
            .contains(QStringLiteral("Grund: es ist keine Schrift installiert, mit der der Text geschrieben "
                                     "werden kann.")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}
