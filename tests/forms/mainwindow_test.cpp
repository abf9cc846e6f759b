/*
 * Drives the main window through start-up, key handling and placement under gtest. Most tests
 * build a MainWindowFixture on a copy of the fixture installation; one builds a StartupContext by
 * hand. Each then checks the window's widgets, the shared AppState and the messages that
 * FakeDialogs recorded. Variants of an installation copy the fixture tree into a QTemporaryDir and
 * then remove or add single files before the window is built, because the constructor reads those
 * files. A throwing InstallationRegistry shows that a failing start-up step is reported through
 * the dialogs and does not escape the constructor.
 */
#include "mainwindowfixture.h"

#include "app/errors.h"
#include "catalogue/cataloguetree.h"
#include "forms/tfrmberichtsoptionen.h"
#include "forms/tfrmoptionen.h"
#include "ui_tfrmmain.h"
#include "forms/mnemonic.h"

#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>


TEST(MainWindowStartup, OpensOnTheCatalogueInTheSingleView)
{
    // The default fixture copies the unchanged "install" fixture into a temporary root, with the
    // program folder at "bin/" below it.
    MainWindowFixture f;
    TFrmMain &w = *f.window;
    Ui::TFrmMain &ui = *w.ui();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sanovell - Version 4.2.1"));
    // With the fixture's plain dataset.ini present, encodedData stays false; the second test
    // removes that file to reach the other case.
    EXPECT_EQ(f.state.activeTextBase, Isfp);
    EXPECT_FALSE(f.state.encodedData);
    EXPECT_TRUE(QDir(f.path("Export")).exists()) << "the export directory is created at start";
    // The data directory is compared as built from the program folder, with "bin/../" left
    // uncleaned, so the comparison is on the raw string.
    EXPECT_EQ(f.state.dirs.data, f.path("bin/../data/"));

    // The catalogue, then the two custom groups in file order.
    CatalogueTree &tree = w.catalogue();
    // ASSERT rather than EXPECT, because the following lines index topLevel(0) to topLevel(2) and
    // would run off the tree if the count differed.
    ASSERT_EQ(tree.topLevelCount(), 3);
    EXPECT_EQ(tree.topLevel(0)->text, QStringLiteral("Maßnahmenkatalog"));
    EXPECT_EQ(childTexts(tree.topLevel(0)).size(), 9);
    EXPECT_EQ(tree.topLevel(1)->text, QStringLiteral("Eigene Texte"));
    EXPECT_EQ(childTexts(tree.topLevel(1)), (QStringList{"Förderhinweise", "Luftdichtheit"}));
    EXPECT_EQ(childTexts(tree.topLevel(2)), QStringList{"Impressum"});
    // customTexts maps the caption shown in the tree to a different stored name, "foerderung"
    // here.
    EXPECT_EQ(f.state.customTexts.value("Förderhinweise"), QStringLiteral("foerderung"));
    EXPECT_EQ(f.state.customGroupTitles, (QStringList{"Eigene Texte", "Anhänge"}));
    EXPECT_TRUE(ui.Tree->isExpanded(tree.indexOf(tree.topLevel(0))));
    EXPECT_TRUE(ui.Tree->isExpanded(tree.indexOf(tree.topLevel(1))));

    // Single view with the iSFP panel over the BBSR panel.
    EXPECT_FALSE(ui.pnliSFP->isHidden());
    EXPECT_TRUE(ui.PnlBericht->isHidden());
    // The hidden report panel and the shared geometry together show that the iSFP panel takes the
    // BBSR panel's place.
    EXPECT_EQ(ui.pnliSFP->geometry(), ui.Panel3->geometry()) << "in the place of the BBSR panel";
    EXPECT_EQ(caption(ui.BtnSFPSwitch), QStringLiteral("Wechsel zu den BBSR-Beschreibungen"));
    EXPECT_EQ(ui.GBAction->title(), QStringLiteral(" Aktuelle Perspektive: Einzelansicht "));
    EXPECT_FALSE(ui.BtnSave->isEnabled());
    EXPECT_TRUE(ui.BtnISFPAdminSpeichern->isHidden()) << "no administrator marker";
    // The cost grid's header cells and first column width are already set at start-up, before any
    // measure is selected.
    EXPECT_EQ(ui.SgTabelle->item(0, 0)->text(), QStringLiteral("Baukosen"));
    EXPECT_EQ(ui.SgTabelle->item(0, 2)->text(), QStringLiteral("€ / Einheit"));
    EXPECT_EQ(ui.SgTabelle->columnWidth(0), 215);
    EXPECT_EQ(f.state.print.layout, 1);
    EXPECT_EQ(f.state.title[0], QStringLiteral("Musterstrasse 101"));
    // Title entry 10 is an image path built from the program directory, so it changes with each
    // temporary root.
    EXPECT_EQ(f.state.title[10], f.state.dirs.program + "/images/Muster.jpg");
    // On failure this streams every recorded message, so an unexpected start-up warning shows in
    // the test output.
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
}

// Each block builds its own temporary installation and fixture, so a change to one copy never
// reaches the other.
TEST(MainWindowStartup, MarkersAndMissingFiles)
{
    {
        // No version file: the built-in version. Marker files switch admin mode and column choice.
        QTemporaryDir src;
        testsupport::copyTree(testsupport::fixture("install"), src.path());
        // Without vInf.ini the title falls back to the version built into the program, 4.0.0
        // instead of the fixture file's 4.2.1.
        QFile::remove(src.path() + "/Programm/vInf.ini");
        // Empty files are enough here: their presence in the program folder shows both admin save
        // buttons and turns on the column choice.
        testsupport::writeBytes(src.path() + "/Programm/_enableTextEditing.txt", "");
        testsupport::writeBytes(src.path() + "/Programm/_enableCol.txt", "");
        MainWindowFixture f(src.path());
        EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Sanovell - Version 4.0.0"));
        EXPECT_FALSE(f.window->ui()->BtnISFPAdminSpeichern->isHidden());
        EXPECT_FALSE(f.window->ui()->BtnBBSRAdminSpeichern->isHidden());
        EXPECT_TRUE(f.state.print.columnChoiceEnabled);
    }
    {
        // No plain dataset.ini: encoded data; the encoded one is missing too and is
        // reported in plain names, saying where the program looked.
        QTemporaryDir src;
        testsupport::copyTree(testsupport::fixture("install"), src.path());
        // Without the plain file the program turns to the encoded data. The fixture has no encoded
        // dataset either, so the captions stay empty and exactly one message is expected.
        QFile::remove(src.path() + "/data/dataset.ini");
        MainWindowFixture f(src.path());
        EXPECT_TRUE(f.state.encodedData);
        EXPECT_TRUE(f.state.textBlocks.captions.isEmpty());
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        // The folder path is cleaned, so "bin/../data" appears without "..", and it goes through
        // testsupport::shown to match how paths are displayed.
        EXPECT_TRUE(f.dialogs.messages[0].startsWith("Im Datenordner \"" + testsupport::shown(QDir::cleanPath(f.path("data"))) + "\""))
            << f.dialogs.messages[0].toStdString();
        EXPECT_TRUE(f.dialogs.messages[0].contains("fehlt die Datei \"dataset.ini\""));
    }
}

TEST(MainWindowStartup, TitleDataOfTheLastRunComeBack)
{
    QTemporaryDir src;
    testsupport::copyTree(testsupport::fixture("install"), src.path());
    // rpOptions.txt at the installation root holds key=value lines in the ANSI code page; "ö"
    // checks that the file is decoded.
    testsupport::writeAnsi(src.path() + "/rpOptions.txt",
                           "Objekt_Str_Nr=Lindenweg 7\nAuftraggeber_Name=Familie Größer\n");
    MainWindowFixture f(src.path());
    EXPECT_EQ(f.state.title[0], QStringLiteral("Lindenweg 7"));
    EXPECT_EQ(f.state.title[3], QStringLiteral("Familie Größer"));
    EXPECT_EQ(f.state.title[1], QString()) << "a key the file lacks reads as empty";
}

TEST(MainWindowKeys, CtrlF2ShowsTheBuildNumber)
{
    MainWindowFixture f;
    QTreeView *tree = f.window->ui()->Tree;
    // Plain F2 shows nothing. Ctrl+F2 and Ctrl+Shift+F2 each show the build number once, so two
    // equal messages are expected.
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    QTest::keyClick(tree, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(tree, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.dialogs.messages, (QStringList{"BUILD: 40000", "BUILD: 40000"}));
    // The caption is read from the first dialog only.
    EXPECT_EQ(f.dialogs.captions.value(0), QStringLiteral("STRG+F2"));
}

// The main window and both dialogs open in the middle of the screen, the
// dialogs also over a main window that stands elsewhere.
TEST(WindowPlacement, MainWindowAndDialogsAreCentredOnTheScreen)
{
    MainWindowFixture f;
    // Shows the window, lets pending events run so placement takes effect, then compares the frame
    // centre with the centre of the available screen area, allowing 2 pixels for rounding.
    const auto expectCentred = [](QWidget &window) {
        window.show();
        QCoreApplication::processEvents();
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        EXPECT_LE((window.frameGeometry().center() - screenCentre).manhattanLength(), 2)
            << window.windowTitle().toStdString();
        window.hide();
    };
    expectCentred(*f.window);
    // The main window is shown again at the origin, so both dialogs get a visible parent that is
    // not itself centred.
    f.window->move(0, 0);
    f.window->show();
    TFrmOptionen options(1, 0, 10, 0, f.window.get());
    expectCentred(options);
    TFrmBerichtsOptionen title(f.state.title, f.path("bin/"), f.dialogs, f.window.get());
    expectCentred(title);
}

namespace {
// An installation record that cannot be read at all.
class BrokenRegistry : public InstallationRegistry {
public:
    // Every lookup throws, whatever the key or flag, so the first start-up step that reads the
    // registry fails.
    QString value(const QString &, bool) const override
    {
        throw CommandError(QStringLiteral("Die Installationsdaten können nicht gelesen werden."));
    }
};
} // namespace

// A start-up step that fails is told and start-up goes on: the window opens
// with its catalogue, commands and geometry, instead of the program ending.
TEST(MainWindowStartup, AFailingStepIsToldAndTheWindowStillOpens)
{
    // Built by hand instead of through MainWindowFixture: an empty temporary folder with no
    // installation copied, and the throwing registry.
    QTemporaryDir work;
    AppState state;
    FakeDialogs dialogs;
    BrokenRegistry registry;
    StartupContext context;
    context.programFolder = work.path() + QStringLiteral("/bin/");
    context.workingDir = work.path();
    context.registry = &registry;
    context.settingsFile = work.path() + QStringLiteral("/desk.ini");
    std::unique_ptr<TFrmMain> window;
    // ASSERT_NO_THROW shows the CommandError is caught inside the constructor, and the window must
    // exist for the checks that follow.
    ASSERT_NO_THROW(window = std::make_unique<TFrmMain>(state, dialogs, context));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    // The error's own text reaches the user unchanged as the first message.
    EXPECT_EQ(dialogs.messages.front(), QStringLiteral("Die Installationsdaten können nicht gelesen werden."));
    // The default size and the 174 catalogue nodes appear even though the empty folder supplies no
    // files.
    EXPECT_EQ(window->size(), QSize(992, 617));
    EXPECT_EQ(window->catalogue().nodeCount(), 174);
    // Only the title prefix is checked here.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Sanovell - Version ")));
}
