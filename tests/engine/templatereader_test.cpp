/*
 * Tests how readTemplateData, readTemplateFile and engine::Report turn template XML into the model
 * of pages, bands and objects, and how they report failures. Each test builds XML with
 * pageTemplate or writeFile from the shared test support, reads it, and checks fields of the
 * resulting pages, bands and objects or of the TemplateError. The error cases all use one file
 * name, so the check on error.text() can build its expected prefix from the case's line alone. The
 * Report test loads one path several times to show that values filled in after one load are gone
 * after the next.
 */
#include "enginetestsupport.h"

#include "engine/report.h"
#include "engine/template/templatereader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace enginetest;
using engine::readTemplateData;

// Every kind of object and band with its attributes arrives in the model.
TEST(TemplateReader, ReadsPagesBandsAndObjects)
{
    // The page size goes in as pageTemplate's second argument. The band XML holds masterdata M,
    // which names child C, then the child band itself and a page footer, so three bands are
    // expected in that order.
    const auto result =
        readTemplateData(pageTemplate("<masterdata name=\"M\" height=\"40\" child=\"C\">"
                                      "<memo name=\"MemoT\" left=\"1\" top=\"2\" width=\"300\" height=\"20\" "
                                      "font=\"Arial\" size=\"13\" "
                                      "bold=\"true\" italic=\"true\" underline=\"true\" color=\"#1F4E79\" "
                                      "align=\"justify\" html=\"true\" "
                                      "grow=\"true\" visible=\"false\"><![CDATA[A &amp; <b>B</b>]]></memo>"
                                      "<picture name=\"PictureAS\" width=\"208\" height=\"208\" "
                                      "file=\"[as]\" keepaspect=\"false\" center=\"false\"/>"
                                      "<rich name=\"RichV\" size=\"8\">Punkt</rich></masterdata>"
                                      "<child name=\"C\" height=\"10\" visible=\"false\" split=\"true\"/>"
                                      "<pagefooter name=\"F\" height=\"20\"><systemmemo "
                                      "name=\"MemoP\">[PAGE#]</systemmemo></pagefooter>",
                                      "width=\"215.9\" height=\"279.4\"")
                             .toUtf8(),
                         "x.fr3");
    // ASSERT rather than EXPECT, because a failed parse may leave pages empty and at(0) below
    // would throw. The streamed error text shows why the parse failed.
    ASSERT_TRUE(result.ok) << result.error.text().toStdString();
    const auto &page = result.reportTemplate.pages.at(0);
    EXPECT_EQ(page.sizeMm, QSizeF(215.9, 279.4));
    // Bands keep document order: index 0 is masterdata M, 1 is child C and 2 is the page footer.
    ASSERT_EQ(page.bands.size(), 3u);
    EXPECT_EQ(page.bands[0].childName, "C");
    EXPECT_FALSE(page.bands[1].visible);
    EXPECT_TRUE(page.bands[1].allowSplit);
    EXPECT_EQ(page.bands[2].kind, engine::TemplateBand::Kind::PageFooter);
    const auto &memo = page.bands[0].objects.at(0);
    EXPECT_EQ(memo.rect, QRectF(1, 2, 300, 20));
    EXPECT_EQ(memo.font.pointSize, 13);
    EXPECT_TRUE(memo.font.bold && memo.font.italic && memo.font.underline && memo.html && memo.grow);
    EXPECT_FALSE(memo.visible);
    EXPECT_EQ(memo.alignment, engine::TextAlignment::Justify);
    // The CDATA body keeps markup and entity references literal, so "&amp;" stays five characters
    // and the <b> tags stay in the text.
    EXPECT_EQ(memo.text, "A &amp; <b>B</b>");
    const auto &picture = page.bands[0].objects.at(1);
    // The bracketed link is kept exactly as written and not turned into a path.
    EXPECT_EQ(picture.fileLink, "[as]");
    EXPECT_FALSE(picture.keepAspect || picture.center);
    const auto &rich = page.bands[0].objects.at(2);
    // The rich element's body becomes a QTextDocument; the ASSERT guards the dereference on the
    // next line.
    ASSERT_TRUE(rich.richDocument);
    EXPECT_EQ(rich.richDocument->toPlainText(), "Punkt");
    EXPECT_EQ(page.bands[2].objects.at(0).kind, engine::TemplateObject::Kind::SystemMemo);
}

// Broken templates name file, line and column, so the designer finds the place.
TEST(TemplateReader, ErrorsCarryFileLineAndColumn)
{
    // One malformed input per row. what labels the failure through SCOPED_TRACE, line is the
    // expected 1-based error line, and message must appear as a substring of the error message.
    struct Case {
        const char *what;
        QByteArray xml;
        qint64 line;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"not XML", "<report>\n<page>\n</report>", 3, "Fehlerhaftes XML"},
        {"unknown element", "<report>\n<page>\n<masterdata name=\"M\">\n<table/>", 4,
         "Unbekanntes Element <table>"},
        {"unknown attribute", "<report>\n<page hieght=\"3\">", 2, "Unbekanntes Attribut \"hieght\""},
        {"bad number", "<report><page>\n<masterdata name=\"M\" height=\"zehn\"/>", 2, "keine Zahl"},
        {"bad flag", "<report><page>\n<masterdata name=\"M\" visible=\"ja\"/>", 2, "true oder false"},
        {"duplicate name", "<report><page><masterdata name=\"M\">\n<memo name=\"A\"/>\n<memo name=\"A\"/>", 3,
         "zweimal"},
        {"missing child", "<report><page>\n<masterdata name=\"M\" child=\"X\"/>\n</page></report>", 1,
         "\"X\""},
        {"circular children",
         "<report><page>\n<masterdata name=\"M\" child=\"A\"/><child name=\"A\" child=\"B\"/>"
         "<child name=\"B\" child=\"A\"/></page></report>",
         1, "Kreis"},
        {"no page", "<report/>", 1, "keine Seite"},
        {"HTML tags outside CDATA",
         "<report><page><masterdata name=\"M\">\n<memo name=\"A\">a <b>b</b></memo>", 2, "CDATA"},
        {"wrong root", "<html/>", 1, "<report>"},
        {"empty file", "", 1, "kein Element <report>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same file name, so the prefix check below depends only on c.line.
        const auto result = readTemplateData(c.xml, "kaputt.fr3");
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.error.fileName, "kaputt.fr3");
        EXPECT_EQ(result.error.line, c.line);
        // Only the line is fixed for each case; the column only has to be 1-based, that is at
        // least 1.
        EXPECT_GE(result.error.column, 1);
        EXPECT_TRUE(result.error.message.contains(QString::fromUtf8(c.message)))
            << result.error.message.toStdString();
        // For example, the "unknown attribute" case must begin with "kaputt.fr3, Zeile 2, Spalte
        // ", and the column number is left open.
        EXPECT_TRUE(
            result.error.text().startsWith(QStringLiteral("kaputt.fr3, Zeile %1, Spalte ").arg(c.line)));
    }
}

TEST(TemplateReader, MissingFileIsAnErrorThatNamesIt)
{
    // A path that does not exist makes loadFromFile fail. The error out-parameter gets the full
    // sentence with the path in quotes, and the report afterwards holds no template.
    engine::Report report;
    engine::TemplateError error;
    EXPECT_FALSE(report.loadFromFile("/nicht/da/Title.fr3", &error));
    EXPECT_EQ(error.text(),
              QStringLiteral("Die Vorlage \"/nicht/da/Title.fr3\" kann nicht geöffnet werden."));
    EXPECT_FALSE(report.hasTemplate());
}

// A report parses a template file once and fills copies of it: what one
// entry filled (a memo's text, a rich view's font size) never reaches the
// next load, and a changed file is parsed anew.
TEST(TemplateReader, ReportFillsCopiesOfATemplateReadOnce)
{
    QTemporaryDir dir;
    // Writes the same template with a different memo body each time, so a reload shows whether the
    // file was parsed anew.
    const auto write = [&dir](const QString &memoText) {
        return writeFile(dir, "t.fr3",
                         pageTemplate("<masterdata name=\"M\" height=\"40\"><memo name=\"MemoA\">" + memoText +
                                      "</memo><rich name=\"RichA\" top=\"20\" size=\"10\">x</rich></masterdata>")
                             .toUtf8());
    };
    const QString path = write("Vorlage");
    engine::Report report;
    ASSERT_TRUE(report.loadFromFile(path));
    // These fills change the report's copy: the memo text, and the rich object's size, which also
    // reaches its QTextDocument's default font.
    report.setMemoText("MemoA", "Gefüllt");
    report.setRichFontSize("RichA", 20);
    EXPECT_EQ(report.findObject("RichA")->richDocument->defaultFont().pointSizeF(), 20);

    // Loading the unchanged path again must give a fresh copy of the parsed template: the memo
    // reads "Vorlage" again, and both the size field and the document font are back at 10.
    ASSERT_TRUE(report.loadFromFile(path));
    EXPECT_EQ(report.findObject("MemoA")->text, "Vorlage");
    EXPECT_EQ(report.findObject("RichA")->font.pointSize, 10);
    EXPECT_EQ(report.findObject("RichA")->richDocument->defaultFont().pointSizeF(), 10);

    // "Vorlagx" has as many bytes as "Vorlage", so a reload that judged the file by size and time
    // stamp alone could miss the change. The test requires the new text.
    write("Vorlagx"); // the same size, possibly the same time stamp
    ASSERT_TRUE(report.loadFromFile(path));
    EXPECT_EQ(report.findObject("MemoA")->text, "Vorlagx");

    // After the file is removed, the load fails and also drops the template loaded before, so
    // hasTemplate turns false.
    ASSERT_TRUE(QFile::remove(path));
    engine::TemplateError error;
    EXPECT_FALSE(report.loadFromFile(path, &error));
    EXPECT_TRUE(error.text().contains("kann nicht geöffnet werden")) << error.text().toStdString();
    EXPECT_FALSE(report.hasTemplate());
}

// A template's own picture moves with the template: a relative link names a
// file beside it, an absolute one or a placeholder stays as written.
TEST(TemplateReader, RelativePictureLinksNameFilesBesideTheTemplate)
{
    QTemporaryDir dir;
    // The template sits in a reports subfolder, so "../images/Muster.jpg" points outside it, to
    // <dir>/images/Muster.jpg.
    QDir(dir.path()).mkpath("reports");
    const QString path = dir.filePath("reports/Title.fr3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pageTemplate("<masterdata name=\"M\" height=\"40\">"
                            "<picture name=\"PictureA\" width=\"20\" height=\"20\" file=\"../images/Muster.jpg\"/>"
                            "<picture name=\"PictureB\" width=\"20\" height=\"20\" file=\"/srv/bilder/b.jpg\"/>"
                            "<picture name=\"PictureC\" width=\"20\" height=\"20\"/>"
                            "<picture name=\"PictureD\" width=\"20\" height=\"20\" file=\"[as]\"/></masterdata>")
                   .toUtf8());
    file.close();
    // readTemplateFile gets the template's own path and resolves relative picture links against
    // its folder.
    const auto result = engine::readTemplateFile(path);
    ASSERT_TRUE(result.ok) << result.error.text().toStdString();
    const auto &objects = result.reportTemplate.pages.at(0).bands.at(0).objects;
    // The expected value is QDir::filePath on the temporary root, so the ".." must be resolved,
    // not just joined onto the path.
    EXPECT_EQ(objects.at(0).fileLink, QDir(dir.path()).filePath("images/Muster.jpg"));
    EXPECT_EQ(objects.at(1).fileLink, "/srv/bilder/b.jpg");
    EXPECT_EQ(objects.at(2).fileLink, "") << "no picture of its own";
    EXPECT_EQ(objects.at(3).fileLink, "[as]") << "a placeholder the program fills";
}
