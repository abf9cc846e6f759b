#include "catalogue/measurefolder.h"
#include "catalogue/previewpictures.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <QFile>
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
    EXPECT_FALSE(p.workingCopies);
    EXPECT_EQ(p.first, state.dirs.data + "fd1\\VorschauBBSR1.jpg");
    EXPECT_FALSE(QImageReader(fsPath(p.second)).read().isNull());
}

TEST(PreviewPictures, EncodedPicturesReplaceWriteProtectedWorkingCopies)
{
    measurefixture::Installation inst(true);
    measurefixture::writeMeasure(inst, "fd1");
    AppState state = inst.state();
    ASSERT_TRUE(state.encodedData);
    const QString stale = state.dirs.user + "Tmp/VorschauISFP1.jpg";
    inst.writeUser("Tmp/VorschauISFP1.jpg", "alt");
    QFile::setPermissions(stale, QFile::ReadOwner);

    const PreviewPictures p = preparePreviewPictures(state, state.measureKey("fd1"));
    EXPECT_TRUE(p.workingCopies);
    EXPECT_EQ(fsPath(p.first), fsPath(stale));
    QImageReader first(fsPath(p.first)), second(fsPath(p.second));
    EXPECT_EQ(first.read().size(), QSize(120, 90)) << "the stale copy was not replaced";
    EXPECT_EQ(second.format(), "png");
    discardWorkingCopy(p.first);
    discardWorkingCopy(p.second);
    EXPECT_FALSE(QFile::exists(fsPath(p.first)));
    EXPECT_FALSE(QFile::exists(fsPath(p.second)));
}
