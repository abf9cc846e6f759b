#include "catalogue/measurefolder.h"
#include "catalogue/previewpictures.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

TEST(MeasureFolder, TextFolderPrefersAnExistingUserFolder)
{
    for (bool encoded : {false, true}) {
        measurefixture::Installation inst(encoded);
        measurefixture::writeMeasure(inst, "fd1", 3, false);
        const AppState state = inst.state();
        const QString key = state.measureKey("fd1");
        EXPECT_EQ(textFolderOf(state, key), state.dirs.data + key + "/");
        EXPECT_EQ(textBlockPath(state, key, "Wärmeschutz"),
                  state.dirs.data + key + "/" + state.storedName("Waermeschutz.txt"));
        EXPECT_EQ(textBlockPath(state, key, "Baukosten"), ""); // a table, not a text block
        EXPECT_EQ(textBlockPath(state, key, "Unbekannt"), "");
        inst.writeData("fd1/ucd/Waermeschutz.txt", "eigen");
        EXPECT_EQ(textFolderOf(state, key), state.dirs.data + key + "/ucd/");
        EXPECT_EQ(readTextSource(state, key),
                  "Quelle: Musterverlag fd1 "); // the source stays in the measure folder
    }
}

TEST(PreviewPictures, PlainPicturesComeStraightFromTheMeasureFolder)
{
    measurefixture::Installation inst;
    measurefixture::writeMeasure(inst, "fd1");
    AppState state = inst.state();
    state.activeTextBase = Bbsr;
    const PreviewPictures p = preparePreviewPictures(state, "fd1");
    EXPECT_EQ(p.first, state.dirs.data + "fd1\\VorschauBBSR1.jpg");
    EXPECT_FALSE(QImageReader(fsPath(p.second)).read().isNull());
}

// Encoded pictures are read where they are stored, by their content: a
// shared folder of plain-named copies let two exports at once print each
// other's pictures, and a stale copy there could stand in for a measure's own.
TEST(PreviewPictures, EncodedPicturesAreReadWhereTheyAreStored)
{
    measurefixture::Installation inst(true);
    measurefixture::writeMeasure(inst, "fd1");
    AppState state = inst.state();
    ASSERT_TRUE(state.encodedData);
    inst.writeUser("Tmp/VorschauISFP1.jpg", "alt");

    const QString key = state.measureKey("fd1");
    const PreviewPictures p = preparePreviewPictures(state, key);
    EXPECT_EQ(p.first, state.dirs.data + key + "\\" + state.storedName("VorschauISFP1.jpg"));
    EXPECT_EQ(QImage::fromData(testsupport::readBytes(fsPath(p.first))).size(), QSize(120, 90));
    QBuffer second;
    second.setData(testsupport::readBytes(fsPath(p.second)));
    EXPECT_EQ(QImageReader(&second).format(), "png");
    EXPECT_EQ(QDir(fsPath(state.dirs.user + "Tmp")).entryList(QDir::Files), QStringList{"VorschauISFP1.jpg"})
        << "nothing is copied into the shared folder";
}
