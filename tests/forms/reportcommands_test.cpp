#include "mainwindowfixture.h"

#include "engine/prepareddocument.h"
#include "forms/measurepreview.h"
#include "forms/reportcommands.h"
#include "ui_tfrmmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

TEST(ReportCommands, PreviewOfTheSelectedMeasureThenTheWordQuestion)
{
    QTemporaryDir install;
    MainWindowFixture f(sampleInstallation(install));
    TFrmMain &w = *f.window;
    int previews = 0;
    int pages = 0;
    w.reportCommands().setPreviewPresenter([&](const engine::PreparedDocument &d) {
        ++previews;
        pages = int(d.pages.size());
    });

    // Right after start-up there is no measure: the commands do nothing.
    QTest::mouseClick(w.ui()->BtnPreview, Qt::LeftButton);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(f.dialogs.questions.isEmpty());

    w.selectNode(w.catalogue().findByNumber(10));
    ASSERT_FALSE(w.preview().currentMeasureId().isEmpty());
    // The sample's pictures are drawn when it is staged; a missing one is
    // named after the command, so the measure gets its two here.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char *caption : {"ReportISFP1", "ReportISFP2"})
        ASSERT_TRUE(picture.save(f.path("data/" + w.preview().currentMeasureId() + "/") +
                                     f.state.textBlocks.fileNameOf(caption),
                                 "JPG"));
    const QString rtf = f.path("Export/wort.rtf");
    f.dialogs.answers = {true};
    f.dialogs.fileNames = {rtf};
    QTest::mouseClick(w.ui()->BtnPreview, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(f.dialogs.questions, QStringList{"Soll diese Seite jetzt nach Word exportiert werden"});
    EXPECT_TRUE(QFile::exists(rtf)) << "Yes exports the page to Word";

    // A double click on a leaf opens the preview too.
    w.TreeDblClick();
    EXPECT_EQ(previews, 2);

    // PDF of the selected measure, named after its ID by default.
    const QString pdf = f.path("Export/" + w.preview().currentMeasureId() + ".pdf");
    f.dialogs.fileNames = {pdf};
    QTest::mouseClick(w.ui()->BtnPdfExport, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("\n").toStdString();
}

TEST(ReportCommands, CategorySelectedGivesTheMessage)
{
    QTemporaryDir install;
    MainWindowFixture f(sampleInstallation(install));
    TFrmMain &w = *f.window;
    w.reportCommands().setPreviewPresenter([](const engine::PreparedDocument &) { FAIL() << "no preview expected"; });
    w.selectNode(w.catalogue().findByNumber(10));
    w.selectNode(w.catalogue().findByText("Steildach"));
    QTest::mouseClick(w.ui()->BtnPreview, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages, QStringList{"Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst."});
}

// The question about Word follows only a preview the user has seen: after a
// failed one (its template is gone) it would offer a page nobody saw.
TEST(ReportCommands, NoWordQuestionAfterAFailedPreview)
{
    QTemporaryDir install;
    MainWindowFixture f(sampleInstallation(install));
    TFrmMain &w = *f.window;
    w.reportCommands().setPreviewPresenter([](const engine::PreparedDocument &) { FAIL() << "no preview expected"; });
    w.selectNode(w.catalogue().findByNumber(10));
    ASSERT_FALSE(w.preview().currentMeasureId().isEmpty());
    ASSERT_TRUE(QFile::remove(f.path("reports/iSFP.fr3")));
    f.dialogs.answers = {true};
    QTest::mouseClick(w.ui()->BtnPreview, Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages[0].contains("iSFP.fr3")) << f.dialogs.messages[0].toStdString();
    EXPECT_TRUE(f.dialogs.questions.isEmpty());
}
