#include "mainwindowfixture.h"

#include "engine/prepareddocument.h"
#include "forms/measurepreview.h"
#include "forms/reportcommands.h"
#include "ui_tfrmmain.h"

#include <QDir>
#include <QFile>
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
