#include "generationfixture.h"

#include "app/encodeddatacopy.h"
#include "app/printoptions.h"

#include <QImage>
#include <gtest/gtest.h>
#include <utility>

// With encoded data the same measure gives the same page, its pictures
// included, and nothing is left in the user directory.
TEST(EncodedData, SamePagesAndNoPictureCopiesLeft)
{
    GenerationFixture f;
    // Pictures are drawn at build time; two small ones stand in for them here.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char *caption : {"ReportISFP1", "ReportISFP2"})
        ASSERT_TRUE(picture.save(f.path("data/f3/") + f.state.textBlocks.fileNameOf(caption), "JPG"));
    ReportGenerator plain = f.generator();
    f.dialogs.fileNames = {f.path("Export/plain.pdf")};
    ASSERT_TRUE(plain.generateSingleMeasure(OutputMode::Pdf, "f3", "Neue Fenster", {true, false, 79}).produced);

    ASSERT_TRUE(QDir(f.path("data")).rename(f.path("data"), f.path("plain-data")));
    const EncodedCopyOutcome copy = writeEncodedDataCopy(f.path("plain-data"), f.path("data"));
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    f.reload();
    ASSERT_TRUE(f.state.encodedData);
    ReportGenerator encoded = f.generator();
    f.dialogs.fileNames = {f.path("Export/encoded.pdf")};
    ASSERT_TRUE(encoded.generateSingleMeasure(OutputMode::Pdf, "f3", "Neue Fenster", {true, false, 79}).produced);

    EXPECT_EQ(pdfText(f.path("Export/encoded.pdf")), pdfText(f.path("Export/plain.pdf")));
    const QString images = runTool("pdfimages", {"-list", f.path("Export/encoded.pdf")});
    EXPECT_GE(images.count(QStringLiteral("image")), 2) << "the pictures come from the stored files";
    EXPECT_TRUE(QDir(f.path("Tmp")).entryList(QDir::Files).isEmpty()) << "no picture copies are left";
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("\n").toStdString();
}

// Pictures are read from the measure's own folder, never through a folder
// that other exports share: there, a second export running at the same time
// put its own pictures under the same plain names. Here the user directory
// has no room for such a folder at all ("Tmp" is a file). BBSR pages too.
TEST(EncodedData, PicturesComeFromTheMeasureNotFromASharedFolder)
{
    for (const auto &[base, id] : {std::pair{Isfp, "f3"}, std::pair{Bbsr, "awm1"}}) {
        SCOPED_TRACE(id);
        GenerationFixture f;
        f.state.activeTextBase = base;
        applyLayout(f.state.print, f.state.print.layout);
        const QString name = f.state.textBlocks.fileNameOf(base == Isfp ? "ReportISFP1" : "ReportBBSR1");
        QImage own(40, 30, QImage::Format_RGB32);
        own.fill(Qt::darkGreen);
        ASSERT_TRUE(own.save(f.path("data/") + id + "/" + name, "JPG"));
        ASSERT_TRUE(QDir(f.path("data")).rename(f.path("data"), f.path("plain-data")));
        ASSERT_TRUE(writeEncodedDataCopy(f.path("plain-data"), f.path("data")).ok);
        f.reload();
        testsupport::writeBytes(f.path("Tmp"), "kein Ordner");

        ReportGenerator generator = f.generator();
        generator.generateSingleMeasure(OutputMode::Preview, id, id, {true, false, 79});
        const engine::PreparedDocument &document = f.report.preparedDocument();
        ASSERT_FALSE(document.pages.empty());
        int green = 0;
        for (const engine::PreparedItem &item : document.pages.front().items) {
            if (item.kind != engine::PreparedItem::Kind::Picture)
                continue;
            const QImage image = engine::pictureImage(item.picture);
            if (image.isNull())
                continue;
            const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
            green += centre.green() > 80 && centre.red() < 60;
        }
        EXPECT_GE(green, 1) << "the measure's own picture is printed";
    }
}
