#include "enginetestsupport.h"

#include "engine/layout/jpegphoto.h"
#include "engine/paint/pdfexport.h"
#include "engine/pdf/pdfwriter.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

using namespace enginetest;

namespace {

QString fixtureFile(const QString &name)
{
    return testsupport::fixture(QStringLiteral("engine/") + name);
}

QString toolPath()
{
    return QStringLiteral(BRIXTAL_TEMPLATE_TOOL);
}

// Words of a PDF's text in reading order, as pdftotext extracts them.
QStringList pdfWords(const QString &pdf)
{
    return runTool("pdftotext", {pdf, "-"})
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

class PdfExportTest : public ::testing::Test {
protected:
    // The description fixture filled from its values file, prepared `times` times.
    QString renderDescription(int times, int *exitCode = nullptr)
    {
        const QString pdf = dir.filePath("bericht.pdf");
        const QString out = runTool(toolPath(),
                                    {"--values", fixtureFile("description.values"), "--times",
                                     QString::number(times), "--pdf", pdf, fixtureFile("description.fr3")},
                                    exitCode);
        pages = out.trimmed().toInt();
        return pdf;
    }
    QTemporaryDir dir;
    int pages = 0;
};

// The PDF a client receives: every word in reading order with its umlauts,
// the right number of pages, all fonts embedded, a structurally sound file,
// the program named in its metadata, pictures kept near 200 dpi.
TEST_F(PdfExportTest, DocumentIsCompleteSelectableAndSound)
{
    int exitCode = -1;
    const QString pdf = renderDescription(2, &exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(pages, 4);

    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Brixtal\\n"))) << info.toStdString();

    const QString text = runTool("pdftotext", {pdf, "-"});
    const QStringList inOrder = {"Beschreibung Außenwand",
                                 "Ausgangssituation: ungedämmte Fassade",
                                 "Kurzbeschreibung",
                                 "Außenwanddämmung:",
                                 "Zu beachten",
                                 "Seite 1 von 4",
                                 "Vorteile",
                                 "Höhere Behaglichkeit",
                                 "Seite 2 von 4",
                                 "Beschreibung Außenwand",
                                 "Seite 4 von 4"};
    qsizetype from = 0;
    for (const QString &piece : inOrder) {
        const qsizetype at = text.indexOf(piece, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << piece.toStdString();
        if (at >= 0)
            from = at + piece.size();
    }
    EXPECT_TRUE(text.contains("Müller & Söhne"));
    EXPECT_TRUE(text.contains("Fassadenbild ändert sich"));

    // Every line of the long memo arrives: its words equal the values file's.
    const QStringList words = pdfWords(pdf);
    EXPECT_EQ(words.count("Wärmebrücken"),
              runTool("grep", {"-o", "Wärmebrücken", fixtureFile("description.values")})
                      .split('\n', Qt::SkipEmptyParts)
                      .size() *
                  2);

    const QStringList fontLines = runTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty());
    for (const QString &line : fontLines) {
        const QStringList columns = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns.at(columns.size() - 5), "yes") << "not embedded: " << line.toStdString();
    }

    int qpdfExit = -1;
    runTool("qpdf", {"--check", pdf}, &qpdfExit);
    EXPECT_EQ(qpdfExit, 0);

    // The two photos are stored once each, as JPEG, at no more than 200 dpi.
    const QStringList images = runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(images.size(), 4);
    QSet<QString> stored;
    for (const QString &line : images) {
        const QStringList columns = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 14);
        stored.insert(columns.at(10));
        EXPECT_EQ(columns.at(8), "jpeg");
        // Stored as they are up to 1.5 times the 200 dpi limit.
        EXPECT_LE(columns.at(12).toInt(), 301);
    }
    EXPECT_EQ(stored.size(), 2);
    EXPECT_LT(QFileInfo(pdf).size(), 150 * 1024 * 4);
}

// Missing and unreadable picture files leave empty frames; nothing fails.
TEST_F(PdfExportTest, MissingOrBrokenPicturesLeaveEmptyFrames)
{
    engine::Report report;
    loadXml(
        report, dir,
        pageTemplate(
            "<masterdata name=\"M\" height=\"300\">"
            "<picture name=\"PictureA\" width=\"200\" height=\"150\"/>"
            "<picture name=\"PictureB\" left=\"220\" width=\"200\" height=\"150\"/>"
            "<picture name=\"PictureC\" top=\"160\" width=\"200\" height=\"100\"/>"
            "<picture name=\"PictureD\" top=\"270\" width=\"400\" height=\"300\"/>"
            "<memo name=\"MemoX\" left=\"220\" top=\"160\" width=\"200\">Text bleibt</memo></masterdata>"));
    report.setPictureFile("PictureA", dir.filePath("fehlt.jpg"));
    report.setPictureFile("PictureB",
                          writeFile(dir, "kaputt.jpg", QByteArray("\xff\xd8\xff\xe0 kein Bild")));
    report.setPictureFile("PictureC", fixtureFile("as.jpg"));
    report.setPictureFile("PictureD", fixtureFile("as.jpg"));
    ASSERT_TRUE(report.prepare());
    const auto &page = report.preparedDocument().pages.at(0);
    EXPECT_TRUE(engine::pictureImage(itemsNamed(page, "PictureA").at(0)->picture).isNull());
    EXPECT_TRUE(engine::pictureImage(itemsNamed(page, "PictureB").at(0)->picture).isNull());
    const QImage shown = engine::pictureImage(itemsNamed(page, "PictureC").at(0)->picture);
    // Read at 200 dpi of its 200 x 100 frame: height 100 units = 208 pixels.
    EXPECT_EQ(shown.size(), QSize(278, 208));
    // Below the limit (800 x 600 pixels in 400 x 300 units is 192 dpi) the
    // file's own bytes are kept, untouched.
    const auto &kept = itemsNamed(page, "PictureD").at(0)->picture;
    ASSERT_TRUE(kept.encoded);
    EXPECT_EQ(kept.encoded->read(), testsupport::readBytes(fixtureFile("as.jpg")));
    EXPECT_EQ(engine::pictureImage(kept).size(), QSize(800, 600));

    const QString pdf = dir.filePath("bilder.pdf");
    const auto result = report.exportPdf(pdf);
    ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();
    EXPECT_TRUE(runTool("pdftotext", {pdf, "-"}).contains("Text bleibt"));
}

// A JPEG photo within the resolution limit, or less than 1.5 times above
// it, is stored as its own bytes; a larger one is reduced once; a drawing
// that is no JPEG stays lossless.
TEST_F(PdfExportTest, PhotosKeepTheirBytesWithinTheLimitAndAreReducedBeyondIt)
{
    QImage drawing(120, 60, QImage::Format_RGB32);
    drawing.fill(Qt::red);
    for (int y = 0; y < 60; ++y)
        for (int x = 60; x < 120; ++x)
            drawing.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(drawing.save(dir.filePath("zeichnung.png")));
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"700\">"
                         // 800 x 600 pixels in 320 x 240 units: 240 dpi, 1.2 times the limit
                         "<picture name=\"Within\" width=\"320\" height=\"240\"/>"
                         "<picture name=\"Beyond\" top=\"320\" width=\"200\" height=\"100\"/>"
                         "<picture name=\"Drawing\" top=\"440\" width=\"240\" height=\"120\"/>"
                         "</masterdata>"));
    report.setPictureFile("Within", fixtureFile("as.jpg"));
    report.setPictureFile("Beyond", fixtureFile("as.jpg"));
    report.setPictureFile("Drawing", dir.filePath("zeichnung.png"));
    ASSERT_TRUE(report.prepare());
    ASSERT_TRUE(report.prepare(false)); // the same photos again: stored once
    const QString pdf = dir.filePath("fotos.pdf");
    const auto result = report.exportPdf(pdf);
    ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();
    int qpdfExit = -1;
    runTool("qpdf", {"--check", pdf}, &qpdfExit);
    EXPECT_EQ(qpdfExit, 0);

    // pdfimages -list: page num type width height color comp bpc enc interp object ...
    QStringList listed;
    for (const QString &line : runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList c = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(c.size(), 11);
        listed.append(QStringList{c.at(0), c.at(3) + 'x' + c.at(4), c.at(5), c.at(8), c.at(10)}.join(' '));
    }
    ASSERT_EQ(listed.size(), 6) << listed.join('|').toStdString();
    EXPECT_TRUE(listed.at(0).startsWith("1 800x600 rgb jpeg ")) << listed.at(0).toStdString();
    EXPECT_TRUE(listed.at(1).startsWith("1 278x208 rgb jpeg ")) << listed.at(1).toStdString();
    EXPECT_TRUE(listed.at(2).startsWith("1 120x60 rgb image ")) << listed.at(2).toStdString();
    for (int i = 0; i < 3; ++i) // page 2 shows the very same stored pictures
        EXPECT_EQ(listed.at(i + 3).section(' ', 1), listed.at(i).section(' ', 1));

    const QString images = dir.filePath("bilder");
    QDir().mkpath(images);
    runTool("pdfimages", {"-all", "-f", "1", "-l", "1", pdf, images + "/bild"});
    EXPECT_EQ(testsupport::readBytes(images + "/bild-000.jpg"), testsupport::readBytes(fixtureFile("as.jpg")));
    const QByteArray reduced = testsupport::readBytes(images + "/bild-001.jpg");
    EXPECT_EQ(QImage::fromData(reduced, "JPEG").size(), QSize(278, 208));
    const QImage lossless(images + "/bild-002.png");
    ASSERT_EQ(lossless.size(), QSize(120, 60));
    EXPECT_EQ(lossless.pixelColor(10, 30), QColor(Qt::red));
    EXPECT_EQ(lossless.pixelColor(110, 30), QColor(Qt::blue));
}

namespace {

// The pictures stored on the first page of a PDF, as pdfimages -all writes
// them, in order; JPEG streams come out as their exact bytes.
QList<QByteArray> storedPictures(const QString &pdf, const QTemporaryDir &dir, const QString &name)
{
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    runTool("pdfimages", {"-all", "-f", "1", "-l", "1", pdf, folder + "/bild"});
    QList<QByteArray> pictures;
    for (const QString &file : QDir(folder).entryList(QDir::Files, QDir::Name))
        pictures.append(testsupport::readBytes(folder + '/' + file));
    return pictures;
}

} // namespace

// The quality of reduced photos is the export's to choose; a photo within
// the limit keeps its own bytes whatever it says.
TEST_F(PdfExportTest, ReducedPhotosTakeTheQualitySet)
{
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"400\">"
                         "<picture name=\"Within\" width=\"320\" height=\"240\"/>"
                         "<picture name=\"Beyond\" top=\"260\" width=\"200\" height=\"100\"/></masterdata>"));
    report.setPictureFile("Within", fixtureFile("as.jpg"));
    report.setPictureFile("Beyond", fixtureFile("as.jpg"));
    ASSERT_TRUE(report.prepare());
    QList<QByteArray> stored[2];
    const int qualities[2] = {20, 95};
    for (int i = 0; i < 2; ++i) {
        engine::PdfExportOptions options;
        options.jpegQuality = qualities[i];
        options.openAfterExport = false;
        const QString pdf = dir.filePath(QStringLiteral("q%1.pdf").arg(qualities[i]));
        ASSERT_TRUE(report.exportPdf(pdf, options).ok);
        stored[i] = storedPictures(pdf, dir, QStringLiteral("q%1").arg(qualities[i]));
        ASSERT_EQ(stored[i].size(), 2);
        EXPECT_EQ(stored[i].at(0), testsupport::readBytes(fixtureFile("as.jpg")));
        EXPECT_EQ(QImage::fromData(stored[i].at(1), "JPEG").size(), QSize(278, 208));
    }
    EXPECT_LT(stored[0].at(1).size() * 2, stored[1].at(1).size());
}

// Photos are read when the PDF is written, not held from preparing on. A
// photo replaced since by a picture of another size is stored as what the
// file now holds, at the prepared size; a removed one leaves an empty frame,
// as a missing file does. The file stays sound either way.
TEST_F(PdfExportTest, PhotosChangedAfterPreparingKeepTheFileSound)
{
    const QString replaced = dir.filePath("ersetzt.jpg");
    const QString removed = dir.filePath("entfernt.jpg");
    ASSERT_TRUE(QFile::copy(fixtureFile("as.jpg"), replaced));
    ASSERT_TRUE(QFile::copy(fixtureFile("as.jpg"), removed));
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"400\">"
                         "<picture name=\"Replaced\" width=\"400\" height=\"300\"/>"
                         "<picture name=\"Removed\" left=\"420\" width=\"200\" height=\"150\"/></masterdata>"));
    report.setPictureFile("Replaced", replaced);
    report.setPictureFile("Removed", removed);
    ASSERT_TRUE(report.prepare());
    QImage green(300, 200, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(QFile::remove(replaced) && green.save(replaced, "JPEG"));
    ASSERT_TRUE(QFile::remove(removed));

    const QString pdf = dir.filePath("geaendert.pdf");
    ASSERT_TRUE(report.exportPdf(pdf).ok);
    int qpdfExit = -1;
    runTool("qpdf", {"--check", pdf}, &qpdfExit);
    EXPECT_EQ(qpdfExit, 0);
    const auto &page = report.preparedDocument().pages.at(0);
    const QList<QByteArray> stored = storedPictures(pdf, dir, "bilder");
    ASSERT_EQ(stored.size(), 1);
    const QImage now = QImage::fromData(stored.at(0), "JPEG");
    EXPECT_EQ(now.size(), itemsNamed(page, "Replaced").at(0)->picture.pixelSize);
    EXPECT_GT(now.pixelColor(400, 300).green(), 200);
    EXPECT_LT(now.pixelColor(400, 300).red(), 60);

    // One that vanishes between painting and finishing still fills its place.
    const engine::JpegPhoto vanished{engine::PictureBytes::inFile(dir.filePath("weg.jpg"), 1000), QSize(40, 30),
                                     false, true, 90};
    EXPECT_EQ(QImage::fromData(engine::jpegPhotoBytes(vanished), "JPEG").size(), QSize(40, 30));
}

namespace {

// The outline of a PDF as qpdf reads it: "title@page" per entry, children
// indented by two spaces per level.
QStringList outlineOf(const QJsonArray &entries, int depth = 0)
{
    QStringList lines;
    for (const QJsonValue &entry : entries) {
        const QJsonObject item = entry.toObject();
        lines.append(QString(depth * 2, ' ') + item["title"].toString() + '@' +
                     QString::number(item["destpageposfrom1"].toInt()));
        lines += outlineOf(item["kids"].toArray(), depth + 1);
    }
    return lines;
}

} // namespace

// Whole reports get an outline of their anchors, index lines that lead to
// their entries, and the title-page data as title and author.
TEST_F(PdfExportTest, OutlineLinksAndPropertiesFollowTheDocument)
{
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"40\"><memo name=\"MemoA\">Seite</memo></masterdata>"));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(report.prepare(i == 0));
    engine::PreparedDocument document = report.preparedDocument();
    document.title = QStringLiteral("Sanierungsfahrplan Müller");
    document.author = QStringLiteral("Jörg Weiß, Energieberatung");
    document.anchors = {{"titel", "Titelseite", 0, 0, 0},
                        {"inhalt", "Inhaltsverzeichnis", 0, 1, 0},
                        {"huelle", "Gebäudehülle", 0, 2, 40},
                        {"wand", "Außenwand", 1, 2, 80},
                        {"dach", "Dach", 1, 3, 500},
                        {"technik", "Anlagentechnik", 0, 3, 700}};
    document.links = {{1, QRectF(38, 100, 600, 20), "wand"},
                      {1, QRectF(38, 130, 600, 20), "dach"},
                      {1, QRectF(38, 160, 600, 20), "fehlt"}}; // no such anchor: no link
    const QString pdf = dir.filePath("bericht.pdf");
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    const auto result = engine::exportPdf(document, pdf, options);
    ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();

    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Sanierungsfahrplan Müller\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Jörg Weiß, Energieberatung\\n"))) << info.toStdString();

    const QJsonObject json = QJsonDocument::fromJson(runTool("qpdf", {"--json", pdf}).toUtf8()).object();
    EXPECT_EQ(outlineOf(json["outlines"].toArray()),
              QStringList({"Titelseite@1", "Inhaltsverzeichnis@2", "Gebäudehülle@3", "  Außenwand@3",
                           "  Dach@4", "Anlagentechnik@4"}));

    // Each link of the index page points at its anchor's page and height.
    const QJsonArray pages = json["pages"].toArray();
    ASSERT_EQ(pages.size(), 4);
    QHash<QString, int> pageOfObject;
    for (const QJsonValue &page : pages)
        pageOfObject.insert(page["object"].toString(), page["pageposfrom1"].toInt());
    const QJsonObject objects = json["qpdf"].toArray().at(1).toObject();
    auto object = [&objects](const QJsonValue &reference) -> QJsonValue {
        return objects.value("obj:" + reference.toString()).toObject().value("value");
    };
    QStringList links;
    for (const QJsonValue &page : pages) {
        const QJsonValue annotations = object(page["object"]).toObject()["/Annots"];
        const QJsonArray list = annotations.isArray() ? annotations.toArray() : object(annotations).toArray();
        for (const QJsonValue &annotation : list) {
            const QJsonObject link = object(annotation).toObject();
            EXPECT_EQ(link["/Subtype"].toString(), "/Link");
            const QJsonArray rect = link["/Rect"].toArray();
            const QJsonArray dest = link["/Dest"].toArray();
            links.append(QStringLiteral("%1: %2 %3 -> %4 %5")
                             .arg(page["pageposfrom1"].toInt())
                             .arg(qRound(rect.at(0).toDouble()))
                             .arg(qRound(rect.at(3).toDouble()))
                             .arg(pageOfObject.value(dest.at(0).toString()))
                             .arg(qRound(dest.at(3).toDouble())));
        }
    }
    // 38 units = 28.5 pt from the left; the top 100 units = 75 pt below the
    // 841.89 pt of an A4 page; Außenwand 80 units (60 pt) from the top of
    // page 3, Dach 500 (375 pt) of page 4.
    EXPECT_EQ(links, QStringList({"2: 29 767 -> 3 782", "2: 29 744 -> 4 467"}));
}

TEST_F(PdfExportTest, FailedWriteIsReportedAndLeavesNoFile)
{
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"20\"><memo name=\"MemoA\">a</memo></masterdata>"));
    ASSERT_TRUE(report.prepare());
    const QString path = dir.filePath("fehlt/ordner/x.pdf");
    const auto result = report.exportPdf(path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorMessage, QStringLiteral("Die PDF-Datei konnte nicht geöffnet werden: %1\nGrund: der "
                                                  "Ordner \"%2\" existiert nicht.")
                                       .arg(QDir::toNativeSeparators(path),
                                            QDir::toNativeSeparators(dir.filePath("fehlt/ordner"))));
    EXPECT_FALSE(QFileInfo::exists(path));

    report.clearPreparedPages();
    EXPECT_FALSE(report.exportPdf(dir.filePath("leer.pdf")).ok);
}

namespace {

// A whole report in small: many pages of text, an outline, and links on the
// last pages that lead to entries before them (the pages a full disk keeps
// from the file first).
engine::PreparedDocument reportWithLinks(const QTemporaryDir &dir)
{
    engine::Report report;
    QString memos;
    for (int i = 0; i < 6; ++i)
        memos += QStringLiteral("<memo name=\"Memo%1\" top=\"%2\" height=\"30\">Eintrag %1: Außenwand, "
                                "Dach und Fenster der Musterstraße %1</memo>")
                     .arg(i)
                     .arg(i * 40);
    loadXml(report, dir, pageTemplate("<masterdata name=\"M\" height=\"260\">" + memos + "</masterdata>"));
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(report.prepare(i == 0));
    engine::PreparedDocument document = report.preparedDocument();
    for (int page = 2; page < int(document.pages.size()); ++page) {
        const QString name = QStringLiteral("eintrag%1").arg(page);
        document.anchors.push_back({name, name, 0, page, 40});
        document.links.push_back({int(document.pages.size()) - 1 - page % 3, QRectF(38, 100 + 2 * page, 600, 2), name});
    }
    return document;
}

} // namespace

// A full disk may stop the file at any byte, before the first page, amid
// the pages or in what follows them. Each time the writing ends with the
// reason and without touching pages that never reached the file.
TEST(PdfWriter, AWriteThatFailsAtAnyPointEndsTheFileWithItsReason)
{
    QTemporaryDir dir;
    const engine::PreparedDocument document = reportWithLinks(dir);
    ASSERT_GT(document.pages.size(), 10u);
    qint64 whole = 0;
    {
        FullDevice device(1LL << 40);
        ASSERT_TRUE(engine::writePdf(document, device).ok);
        whole = device.taken();
    }
    for (int step = 0; step < 20; ++step) {
        const qint64 limit = whole * step / 20;
        SCOPED_TRACE(limit);
        FullDevice device(limit);
        const engine::PdfWriteOutcome outcome = engine::writePdf(document, device);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, QStringLiteral("kein Speicherplatz"));
        EXPECT_LE(device.taken(), limit);
    }
}

// The same through the export: the user reads why, and the file that was
// there stays as it was.
TEST(PdfWriter, AnExportCutShortKeepsTheOldFile)
{
    if (!testsupport::FileSizeLimit::supported())
        GTEST_SKIP() << "no per-process file size limit to cut a write short on this system";
    QTemporaryDir dir;
    const engine::PreparedDocument document = reportWithLinks(dir);
    const QString path = dir.filePath(QStringLiteral("Bericht.pdf"));
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    for (const int limit : {0, 4 * 1024, 32 * 1024}) {
        SCOPED_TRACE(limit);
        testsupport::writeBytes(path, "der bisherige Bericht");
        engine::ExportResult result;
        {
            testsupport::FileSizeLimit limited(limit);
            result = engine::exportPdf(document, path, options);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, QStringLiteral("die Datei überschreitet die erlaubte Dateigröße"));
        EXPECT_TRUE(result.errorMessage.endsWith(QStringLiteral("Die bisherige Datei ist unverändert.")));
        EXPECT_EQ(testsupport::readBytes(path), "der bisherige Bericht");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Bericht.pdf", "t.fr3"}));
    }
    EXPECT_TRUE(engine::exportPdf(document, path, options).ok);
}

// The tool reports a bad template with its position and a missing RTF export plainly.
TEST_F(PdfExportTest, ToolReportsErrors)
{
    int exitCode = 0;
    const QString broken = writeFile(dir, "kaputt.fr3", "<report>\n<page>\n<memo/>");
    QProcess process;
    process.start(toolPath(), {"--pdf", dir.filePath("x.pdf"), broken});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains("kaputt.fr3, Zeile 3, Spalte"));
    runTool(toolPath(), {"--pdf", dir.filePath("x.pdf"), dir.filePath("fehlt.fr3")}, &exitCode);
    EXPECT_EQ(exitCode, 1);
}

// A values file is checked as a template is: a size outside what templates
// allow is refused, and a line that names an existing component with a
// value it cannot take says so instead of "keine Komponente".
TEST_F(PdfExportTest, ToolChecksValuesFilesLikeTemplates)
{
    const QString fr3 = writeFile(dir, "werte.fr3",
                                  pageTemplate("<masterdata name=\"Band\" height=\"20\"><memo name=\"MemoA\" "
                                               "size=\"10\">a</memo></masterdata>")
                                      .toUtf8());
    const QString values = writeFile(dir, "werte.txt",
                                     "MemoA.size = 2000\nMemoA.size = zehn\nBand = Text\nMemoA.farbe = rot\n"
                                     "Fehlt = x\nMemoA.size = 12\nMemoA.rtf = fehlt.rtf\n");
    QProcess process;
    process.setProcessEnvironment(testsupport::batchEnvironment({}));
    process.start(toolPath(), {"--values", values, "--pdf", dir.filePath("w.pdf"), fr3});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "works without a display";
    EXPECT_EQ(process.exitCode(), 0);
    // Only the tool's own lines (Qt may add a note about its runtime folder);
    // a Windows console ends them with CR LF.
    const QStringList lines = QString::fromUtf8(process.readAllStandardError())
                                  .remove('\r')
                                  .split('\n', Qt::SkipEmptyParts)
                                  .filter(QRegularExpression("^" + QRegularExpression::escape(values)));
    const QStringList expected = {
        values + ", Zeile 1: Schriftgröße \"2000\" ungültig (erlaubt 1 bis 500)",
        values + ", Zeile 2: Schriftgröße \"zehn\" ungültig (erlaubt 1 bis 500)",
        values + ", Zeile 3: \"Band\" ist ein Band und nimmt nur \"hidden\" oder \"visible\", nicht \"Text\"",
        values + ", Zeile 4: unbekannte Eigenschaft \"farbe\" (bekannt sind \"size\" und \"rtf\")",
        values + ", Zeile 5: keine Komponente \"Fehlt\" in " + fr3,
        values + ", Zeile 7: die RTF-Datei \"" + dir.filePath("fehlt.rtf") + "\" kann nicht gelesen werden",
    };
    EXPECT_EQ(lines, expected);

    // --help needs no display either.
    process.start(toolPath(), {"--help"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

} // namespace

// A platform left set for other programs (xcb, without any display) does not
// stop the tool: it renders offscreen, as brixtal-report does; only the
// preview needs a display and says so.
TEST(TemplateTool, RendersWithoutADisplayWhateverPlatformIsSet)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("x.pdf");
    struct Case {
        const char *name;
        QStringList extra;
        int exitCode;
    };
    std::vector<Case> cases = {{"export", {"--pdf", pdf}, 0}};
#ifndef Q_OS_WIN
    // A Windows machine always has its desktop, where the preview opens.
    cases.push_back({"preview", {"--preview"}, 2});
#endif
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.setProcessEnvironment(testsupport::batchEnvironment(QStringLiteral("xcb")));
        p.start(toolPath(), QStringList{"--values", fixtureFile("description.values")} + c.extra +
                                QStringList{fixtureFile("description.fr3")});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.exitCode) << p.readAllStandardError().toStdString();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}
