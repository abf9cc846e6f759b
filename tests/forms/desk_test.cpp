// The main window as a desk for a working day: familiar report file
// handling, finding in the catalogue, what follows an export, and a window
// that remembers how it was left.

#include "mainwindowfixture.h"

#include "catalogue/measureindex.h"
#include "forms/cataloguefilter.h"
#include "forms/measurepreview.h"
#include "forms/mnemonic.h"
#include "forms/reportcommands.h"
#include "forms/reportfilecommands.h"
#include "forms/reportview.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

#include <QCloseEvent>
#include <QFile>
#include <QSplitter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Desk : ::testing::Test, SampleWindow {
    // The leaves of the catalogue that the tree shows.
    QStringList shownLeaves(const CatalogueNode *node = nullptr) const
    {
        QStringList out;
        const CatalogueNode *parent = node ? node : w.catalogue().invisibleRoot();
        for (const auto &child : parent->children) {
            const QModelIndex index = w.catalogue().indexOf(child.get());
            if (!index.isValid() || ui.Tree->isRowHidden(index.row(), index.parent()))
                continue;
            if (child->hasChildren())
                out << shownLeaves(child.get());
            else
                out << child->text;
        }
        return out;
    }
};

} // namespace

TEST_F(Desk, CtrlSSavesToTheLoadedFileAndTheTitleBarFollows)
{
    ASSERT_TRUE(f.showActive());
    const QString base = w.windowTitle();
    EXPECT_FALSE(base.endsWith(" *"));
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    add(w.catalogue().findByNumber(8));
    EXPECT_EQ(w.windowTitle(), base + " *");

    // The first Ctrl+S asks for the file, proposing the client's name, with the report filter.
    f.state.title[2] = "Familie Özdemir";
    const QString file = f.path("Export/Özdemir.ini");
    f.dialogs.fileNames = {file};
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(f.dialogs.proposedNames, QStringList{"Familie Özdemir"});
    EXPECT_EQ(f.dialogs.fileFilters, QStringList{"Berichtsdatei|*.ini"});
    EXPECT_EQ(w.windowTitle(), base + " - Özdemir.ini");

    // Changed and saved again: to the same file, without a dialog.
    add(w.catalogue().findByNumber(19));
    EXPECT_TRUE(w.windowTitle().endsWith(" *"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.dialogs.proposedNames.size(), 1);
    EXPECT_EQ(readReportFile(file).contents->items, buildIdList(w.reportCommands().reportRoot()));
    EXPECT_EQ(w.windowTitle(), base + " - Özdemir.ini");

    // Ctrl+O offers the report files, in the folder used last; loading makes that file the current one.
    const QString other = f.path("Export/zweiter.ini");
    ASSERT_TRUE(QFile::copy(file, other));
    f.dialogs.answers = {true};
    f.dialogs.fileNames = {other};
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.dialogs.fileFilters.last(), "Berichtsdatei|*.ini");
    EXPECT_EQ(QDir(f.dialogs.fileDialogFolders.last()), QDir(f.path("Export")));
    EXPECT_EQ(w.reportFile().currentFile(), other);
    EXPECT_EQ(w.windowTitle(), base + " - zweiter.ini");
    EXPECT_FALSE(w.reportFile().hasUnsavedReport());
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
}

TEST_F(Desk, TheDefaultNameComesFromTheClientOrTheAddress)
{
    TitlePageData &t = f.state.title;
    t[2] = "Ayşe/Yılmaz";
    EXPECT_EQ(w.reportFile().proposedFileName(), "Ayşe Yılmaz") << "no path separator in a file name";
    t[2] = "";
    t[0] = "Lindenweg 7";
    t[1] = "12345 Musterstadt";
    EXPECT_EQ(w.reportFile().proposedFileName(), "Lindenweg 7 12345 Musterstadt");
    t[0] = t[1] = "";
    EXPECT_EQ(w.reportFile().proposedFileName(), "Mein Report");
}

TEST_F(Desk, RecentFilesAreRememberedAndAMissingOneIsSaidAndDropped)
{
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    add(w.catalogue().findByNumber(8));
    const QString file = f.path("Export/eins.ini");
    f.dialogs.fileNames = {file};
    QTest::mouseClick(ui.BtnSave, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(file));

    // A new start knows the file.
    f.window.reset();
    f.start();
    TFrmMain &again = *f.window;
    f.dialogs.answers = {true};
    QFile::remove(file);
    again.reportFile().loadRecentFile(file);
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages.first().contains("nicht mehr vorhanden"));
}

TEST_F(Desk, SearchFiltersByNameAndIdAndEscapeClears)
{
    const int all = shownLeaves().size();
    const CatalogueNode *measure = w.catalogue().findByNumber(8);
    const QString id = measureIdOf(f.state, measure->number);
    ASSERT_FALSE(id.isEmpty());

    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(ui.EdSearch->hasFocus() || !w.isActiveWindow());
    ui.EdSearch->setText(id.toUpper());
    EXPECT_TRUE(shownLeaves().contains(measure->text)) << "found by its ID, letter case ignored";
    EXPECT_LT(shownLeaves().size(), all);

    // By a part of its name: every measure shown holds it (or its category does).
    const QString word = measure->text.left(6).toLower();
    ui.EdSearch->setText(word);
    EXPECT_TRUE(shownLeaves().contains(measure->text));
    for (const QString &leaf : shownLeaves()) {
        const CatalogueNode *node = w.catalogue().findByText(leaf);
        bool held = false;
        for (const CatalogueNode *n = node; n; n = n->parent)
            held = held || CatalogueFilter::matches(*n, measureIdOf(f.state, node->number), word);
        EXPECT_TRUE(held) << leaf.toStdString();
    }

    ui.EdSearch->setText("gibt es nicht");
    EXPECT_TRUE(shownLeaves().isEmpty());

    QTest::keyClick(ui.EdSearch, Qt::Key_Escape);
    EXPECT_TRUE(ui.EdSearch->text().isEmpty());
    EXPECT_EQ(shownLeaves().size(), all);
}

TEST_F(Desk, AnExportNamesTheFileAndACategoryIsToldBeforeAnyFileDialog)
{
    ASSERT_TRUE(f.showActive());
    w.selectNode(w.catalogue().findByNumber(10));
    ASSERT_FALSE(w.preview().currentMeasureId().isEmpty());
    const QString pdf = f.path("Export/massnahme.pdf");
    f.dialogs.fileNames = {pdf};
    f.dialogs.followUps = {ExportFollowUp::OpenFile}; // opening is switched off for tests: nothing more is said
    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(f.dialogs.exportNotes.size(), 1);
    EXPECT_TRUE(f.dialogs.exportNotes.first().contains(QDir::toNativeSeparators(pdf)));

    // A category: said at once, no file asked for.
    f.dialogs.fileDialogTitles.clear();
    w.selectNode(w.catalogue().findByText("Außenwand"));
    QTest::mouseClick(ui.BtnPdfExport, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.fileDialogTitles.isEmpty());
    EXPECT_EQ(f.dialogs.messages.last(), noRecommendationMessage());
}

TEST_F(Desk, TheReportViewHasItsOwnHeadingAndAnIsfpReportShowsOneColumn)
{
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    EXPECT_FALSE(ui.LblTitleRightPanel->text().startsWith("Vorschau der gewählten"));
    add(w.catalogue().findByNumber(8));
    const QString file = f.path("Export/isfp.ini");
    f.dialogs.fileNames = {file};
    QTest::mouseClick(ui.BtnSave, Qt::LeftButton);
    ASSERT_TRUE(readReportFile(file).contents);
    EXPECT_EQ(readReportFile(file).contents->layout, 1);
    f.dialogs.answers = {true};
    f.dialogs.fileNames = {file};
    QTest::mouseClick(ui.BtnLoad, Qt::LeftButton);
    EXPECT_EQ(ui.LblLayout->text(), "Einspaltig");
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    EXPECT_EQ(ui.LblTitleRightPanel->text(), "Vorschau der gewählten iSFP-Modernisierungsempfehlung:");
}

TEST_F(Desk, EveryButtonHasItsOwnUnderlinedLetterAndAltPressesIt)
{
    ASSERT_TRUE(f.showActive());
    // Each letter once, inside the caption the user reads, which stays as it was.
    QMap<QChar, QString> letters;
    for (QPushButton *button : {ui.BtnSwitch, ui.BtnDruckOptionen, ui.BtnSave, ui.BtnLoad, ui.BtnPreview,
                                ui.BtnPdfExport, ui.BtnRtfExport, ui.BtnAdd, ui.BtnRemove, ui.BtnUp, ui.BitBtn4,
                                ui.BtnSFPSwitch, ui.BtnBerichtsOptionen}) {
        const QString text = button->text();
        ASSERT_EQ(text.count(u'&'), 1) << qPrintable(text);
        const QChar letter = text.at(text.indexOf(u'&') + 1).toUpper();
        EXPECT_FALSE(letters.contains(letter)) << qPrintable(text) << " and " << qPrintable(letters.value(letter));
        letters.insert(letter, text);
        EXPECT_EQ(QString(text).remove(u'&'), caption(button));
    }
    EXPECT_EQ(caption(ui.BtnSave), "Speichern");

    // A button pressed by its letter clicks as it is seen going down and up,
    // a moment later.
    const auto press = [&](Qt::Key letter, const std::function<bool()> &done) {
        QTest::keyClick(&w, letter, Qt::AltModifier);
        return QTest::qWaitFor(done, 2000);
    };
    // Alt+U switches the view, and the new caption has its letter too.
    EXPECT_TRUE(press(Qt::Key_U, [&] { return w.reportView().isShown(); }));
    EXPECT_EQ(ui.BtnSwitch->text(), "&Umschalten zur Einzelansicht   ");
    // Alt+H adds the selected measure.
    const auto entries = [&] { return MyTree::countBelow(&w.reportCommands().reportRoot(), false); };
    w.selectNode(w.catalogue().findByNumber(8));
    EXPECT_TRUE(press(Qt::Key_H, [&] { return entries() == 1; }));
    // Alt+B switches the text base only in the single view, with a caption that keeps its letter.
    EXPECT_TRUE(press(Qt::Key_U, [&] { return !w.reportView().isShown(); }));
    EXPECT_TRUE(press(Qt::Key_B, [&] { return ui.BtnSFPSwitch->text() == "Wechsel zu den iSFP-&Beschreibungen"; }));
}

TEST_F(Desk, TheWindowGrowsAndIsRememberedAsItWasLeft)
{
    w.show();
    EXPECT_EQ(w.size(), QSize(992, 617)) << "opens at its usual size";
    w.resize(1400, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(ui.ImageAs->width(), 235) << "the pictures grow with the window";
    EXPECT_GT(ui.Tree->height(), 363);
    ui.Splitter->setSizes({600, 800});
    const QList<int> sizes = ui.Splitter->sizes();
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    ASSERT_TRUE(close.isAccepted());

    f.window.reset();
    f.start();
    f.window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.window->size(), QSize(1400, 900));
    EXPECT_EQ(f.window->ui()->Splitter->sizes(), sizes);
}
