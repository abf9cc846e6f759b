#include "generationfixture.h"

#include "app/encodeddatacopy.h"

#include <QImage>
#include <gtest/gtest.h>

// With encoded data the same measure gives the same page, and the picture
// copies the generation makes for it are gone afterwards.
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
    ASSERT_TRUE(plain.generateSingleMeasure(PdfOutput, "f3", "Neue Fenster", {true, false, 79}).produced);

    ASSERT_TRUE(QDir(f.path("data")).rename(f.path("data"), f.path("plain-data")));
    const EncodedCopyOutcome copy = writeEncodedDataCopy(f.path("plain-data"), f.path("data"));
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    f.reload();
    ASSERT_TRUE(f.state.encodedData);
    ReportGenerator encoded = f.generator();
    f.dialogs.fileNames = {f.path("Export/encoded.pdf")};
    ASSERT_TRUE(encoded.generateSingleMeasure(PdfOutput, "f3", "Neue Fenster", {true, false, 79}).produced);

    EXPECT_EQ(pdfText(f.path("Export/encoded.pdf")), pdfText(f.path("Export/plain.pdf")));
    const QString images = runTool("pdfimages", {"-list", f.path("Export/encoded.pdf")});
    EXPECT_GE(images.count(QStringLiteral("image")), 2) << "the pictures come from the copies";
    EXPECT_TRUE(QDir(f.path("Tmp")).entryList(QDir::Files).isEmpty()) << "no picture copies are left";
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("\n").toStdString();
}
