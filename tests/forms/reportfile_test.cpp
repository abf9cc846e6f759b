/*
 * Drives the main window's report save and load through its buttons, and checks what a load
 * restores and what a refused load leaves untouched. Each test builds a MainWindowFixture whose
 * dialogs object is scripted in advance: queued file names and yes/no answers are used by the
 * window, and the messages, questions and file-dialog titles it shows are recorded for the checks.
 * compose builds a report directly on the report view's composer, save and load queue the dialog
 * answers and then click the buttons, and snapshot gathers everything a load may change. The
 * startup tests pass a start file to the fixture's constructor instead.
 */
#include "mainwindowfixture.h"

#include "app/textfiles.h"
#include "forms/reportcommands.h"
#include "forms/reportfilecommands.h"
#include "forms/reportview.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"
#include "forms/mnemonic.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The question asked before a load replaces the current report; the recorded questions are
// compared with it word for word.
const QString kQuestion = QStringLiteral(
    "Falls Sie gerade einen Bericht mit ungesicherten Änderungen konfiguriert haben, wird dieser beim Laden eines "
    "anderen Berichts verworfen. \n\nMöchten Sie fortfahren?");

// What the consultant sees of a report and everything a load may change.
struct Snapshot {
    QStringList tree; // "caption|id|template" of every node below the root, indented by depth
    TitlePageData title;
    PrintOptions print;
    int activeTextBase = 0;
    int reportTextBase = 0;
    QString entries;
    bool reportViewShown = false;
    bool operator==(const Snapshot &) const = default;
};

// Goes depth first and writes each child before recursing into it when it is a group, so the list
// keeps tree order and shows nesting only as two spaces of indent per level.
void collect(const MyTree &group, int depth, QStringList &out)
{
    for (TreeItem *c : group.childrenCopy()) {
        out << QString(depth * 2, ' ') + c->caption() + "|" + c->measureId() + "|" + c->templateName();
        if (isGroup(c))
            collect(*static_cast<MyTree *>(c), depth + 1, out);
    }
}

// The tree comes from the report commands, title, print options and text bases from the fixture
// state, and the entry count and perspective from the widgets; the defaulted operator== needs
// every field to match.
Snapshot snapshot(MainWindowFixture &f)
{
    Snapshot s;
    collect(f.window->reportCommands().reportRoot(), 0, s.tree);
    s.title = f.state.title;
    s.print = f.state.print;
    s.activeTextBase = f.state.activeTextBase;
    s.reportTextBase = f.state.reportTextBase;
    s.entries = f.window->ui()->LblEntries->text();
    s.reportViewShown = f.window->reportView().isShown();
    return s;
}

// A report of two categories, the second moved before the first, and a
// custom group; composed in the report view with the buttons' operations.
void compose(MainWindowFixture &f)
{
    TFrmMain &w = *f.window;
    ReportComposer &composer = w.reportView().composer();
    // Together with the custom-texts group, these three numbers give the five ids that the first
    // test expects in the saved Items line and as the entry count.
    for (int number : {55, 2, 3})
        composer.addCatalogueNode(w.catalogue().findByNumber(number));
    composer.addCatalogueNode(w.catalogue().findByText(QStringLiteral("Eigene Texte")));
    // The composer is called directly, so the report is tied to the active text base here;
    // snapshot compares this value, and the startup test expects Isfp after reloading.
    f.state.reportTextBase = f.state.activeTextBase;
    w.reportView().refreshReportView();
    // Switching only when hidden lets callers use compose whether or not they already switched to
    // the report view, as the empty-report test does.
    if (!w.reportView().isShown())
        w.reportView().switchPerspective();
}

// Builds the message expected when a report file lacks a key; allowed is the text of the permitted
// values and file the path as the message shows it.
QString keyMissing(const QString &key, const QString &allowed, const QString &file)
{
    return QString("In der Berichtsdatei \"%1\" fehlt der Schlüssel \"%2\". Erlaubt ist %3.").arg(file, key, allowed);
}

// Builds the message expected when a key's value does not read as an integer; the line break is
// part of the message.
QString notAnInteger(const QString &text, const QString &key, const QString &file)
{
    return QString("'%1' ist kein gültiger Integerwert\n(Schlüssel \"%2\" der Berichtsdatei \"%3\")").arg(text, key, file);
}

// The path is queued before the click because the save dialog runs inside the click; it is
// returned for later reads and loads.
QString save(MainWindowFixture &f, const QString &name)
{
    const QString path = f.path(name);
    f.dialogs.fileNames = {path};
    QTest::mouseClick(f.window->ui()->BtnSave, Qt::LeftButton);
    return path;
}

// Queues "yes" for the discard question and then the path for the open dialog; without the yes the
// open dialog is never reached, as the empty-report test shows.
void load(MainWindowFixture &f, const QString &path)
{
    f.dialogs.answers = {true};
    f.dialogs.fileNames = {path};
    QTest::mouseClick(f.window->ui()->BtnLoad, Qt::LeftButton);
}

} // namespace

TEST(ReportFileCommands, SavedReportLoadsBackAsItWas)
{
    MainWindowFixture f;
    compose(f);
    // The title field and content choice are moved off their defaults, so after the reload they
    // can match only if they were read from the file.
    f.state.title[3] = QStringLiteral("Familie Özdemir");
    f.state.print.contentChoice = 2;
    const Snapshot composed = snapshot(f);
    ASSERT_EQ(composed.entries, QStringLiteral("5"));

    const QString path = save(f, "Export/Mein Report.ini");
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
    const auto lines = readAnsiLines(path);
    ASSERT_TRUE(lines.has_value());
    // value(5) gives an empty string when the file has fewer than six lines, so a short file fails
    // here rather than crashing.
    EXPECT_EQ(lines->value(5), QStringLiteral("Items=da1;m2;m3;foerderung;luftdicht;"));

    // Change everything, then load: the saved report is back, in the report view.
    f.window->reportView().composer().removeAt(1);
    f.state.title[3] = QStringLiteral("jemand anderes");
    f.state.print.contentChoice = 0;
    f.window->reportView().switchPerspective();
    load(f, path);
    EXPECT_EQ(f.dialogs.questions, QStringList{kQuestion});
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
    const Snapshot loaded = snapshot(f);
    EXPECT_EQ(loaded.tree, composed.tree);
    EXPECT_EQ(loaded.title, composed.title);
    // The values the file keeps; loading then applies the layout (label and templates).
    EXPECT_EQ(loaded.print.layout, composed.print.layout);
    EXPECT_EQ(loaded.print.contentChoice, 2);
    EXPECT_EQ(loaded.print.fontSize, composed.print.fontSize);
    EXPECT_EQ(loaded.entries, QStringLiteral("5"));
    EXPECT_TRUE(loaded.reportViewShown);
    // One top-level row, the report root, shows that the tree control was rebuilt from the loaded
    // tree.
    EXPECT_EQ(f.window->ui()->TreeReport->model()->rowCount(), 1) << "the view shows the loaded tree";
}

// "Speichern" goes through the same check as every export: a file of the
// installation is refused before the question to replace it, and the save
// dialog comes again.
TEST(ReportFileCommands, SavingNeverReplacesAFileOfTheInstallation)
{
    // One file from each of three installation folders; each iteration gets a fresh fixture, so
    // nothing carries over between them.
    for (const char *target : {"data/dataset.ini", "customRTFs/index.txt", "Programm/vInf.ini"}) {
        SCOPED_TRACE(target);
        MainWindowFixture f;
        compose(f);
        const QByteArray before = testsupport::readBytes(f.path(target));
        // Two names because the save dialog is expected to open twice: first with the refused
        // target, then with an allowed name under Export.
        f.dialogs.fileNames = {f.path(target), f.path("Export/neu.ini")};
        f.dialogs.answers = {true, true};
        QTest::mouseClick(f.window->ui()->BtnSave, Qt::LeftButton);
        EXPECT_EQ(testsupport::readBytes(f.path(target)), before);
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        EXPECT_TRUE(f.dialogs.messages[0].contains("wird nicht überschrieben")) << f.dialogs.messages[0].toStdString();
        // No question to replace the file was asked, two dialog titles show that the dialog came
        // back, and the second name was written.
        EXPECT_TRUE(f.dialogs.questions.isEmpty()) << "no question to replace it";
        EXPECT_EQ(f.dialogs.fileDialogTitles.size(), 2);
        EXPECT_TRUE(QFile::exists(f.path("Export/neu.ini")));
    }
}

TEST(ReportFileCommands, EmptyReportCancelAndNoSaveOrLoadNothing)
{
    MainWindowFixture f;
    f.window->reportView().switchPerspective();
    f.dialogs.fileNames = {f.path("Export/leer.ini")};
    // The report is still empty, so saving stops with a message before any file dialog.
    QTest::mouseClick(f.window->ui()->BtnSave, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages,
              QStringList{"Bitte fügen Sie Maßnahmen zum Bericht hinzu, bevor Sie diesen speichern."});
    EXPECT_TRUE(f.dialogs.fileDialogTitles.isEmpty()) << "no file dialog for an empty report";

    compose(f);
    f.dialogs.messages.clear();
    // The leer.ini name queued above was never used and is cleared here, so the scripted dialog
    // acts as cancelled and that file must stay absent.
    f.dialogs.fileNames.clear(); // the dialog is cancelled
    QTest::mouseClick(f.window->ui()->BtnSave, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(f.path("Export/leer.ini")));

    const QString path = save(f, "Export/r.ini");
    const Snapshot before = snapshot(f);
    // Answering "Nein" to the discard question ends the load, so the queued path is left unused.
    f.dialogs.answers = {false}; // "Nein"
    f.dialogs.fileNames = {path};
    QTest::mouseClick(f.window->ui()->BtnLoad, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.fileNames.size(), 1u) << "no open dialog after No";
    f.dialogs.answers = {true};
    f.dialogs.fileNames.clear(); // the open dialog is cancelled
    QTest::mouseClick(f.window->ui()->BtnLoad, Qt::LeftButton);
    EXPECT_EQ(snapshot(f), before);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

TEST(ReportFileCommands, BadFilesChangeNothingAtAll)
{
    MainWindowFixture f;
    compose(f);
    f.state.title[0] = QStringLiteral("Am Hang 3");
    const QString good = save(f, "Export/gut.ini");
    // Read as Latin-1 so each case can edit the text and write it back in the same encoding.
    const QString text = QString::fromLatin1(testsupport::readBytes(good));
    // Messages name the files with the system's separators.
    const QString badShown = QDir::toNativeSeparators(f.path("Export/schlecht.ini"));
    // Each case names the key line to replace and its replacement; an empty replacement deletes
    // the line, and an empty from selects loading a file that does not exist.
    const struct {
        const char *name;
        QString from, to;
        QString message;
    } cases[] = {
        {"ISFP missing", "ISFP=1", "",
         keyMissing("ISFP", "0 für BBSR oder 1 für iSFP", badShown)},
        {"ISFP not a number", "ISFP=1", "ISFP=eins", notAnInteger("eins", "ISFP", badShown)},
        {"font size missing", "Schriftgroesse=10", "",
         keyMissing("Schriftgroesse", "4 bis 72 Punkt", badShown)},
        {"layout not a number", "Layout=1", "Layout=1.0", notAnInteger("1.0", "Layout", badShown)},
        {"content choice out of range", "Optionenauswahl=0", "Optionenauswahl=7",
         QString("Die Berichtsdatei \"%1\" enthält einen ungültigen Wert: Optionenauswahl=7. Erlaubt ist 0 bis 3.")
             .arg(badShown)},
        {"text base out of range", "ISFP=1", "ISFP=2",
         QString("Die Berichtsdatei \"%1\" enthält einen ungültigen Wert: ISFP=2. "
                 "Erlaubt ist 0 für BBSR oder 1 für iSFP.")
             .arg(badShown)},
        {"file missing", "", "", QString("Die Datei \"%1\" kann nicht geöffnet werden.").arg(QDir::toNativeSeparators(f.path("Export/fehlt.ini")))},
    };
    // Loading happens from the single view too; neither view nor report may change.
    f.window->reportView().switchPerspective();
    const Snapshot before = snapshot(f);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString bad = text;
        // The match includes CRLF, so only whole lines are replaced; for "ISFP=1" to "" the line
        // and its break both go, which leaves the key missing.
        bad.replace(c.from + "\r\n", c.to.isEmpty() ? QString() : c.to + "\r\n");
        if (c.from.isEmpty()) {
            load(f, f.path("Export/fehlt.ini"));
        } else {
            testsupport::writeBytes(f.path("Export/schlecht.ini"), bad.toLatin1());
            load(f, f.path("Export/schlecht.ini"));
        }
        // Exactly the case's own message and an unchanged snapshot; messages are then cleared so
        // the next case starts empty.
        EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
        EXPECT_EQ(snapshot(f), before);
        f.dialogs.messages.clear();
    }
}

TEST(ReportFileCommands, BbsrReportLoadedInIsfpSwitchesFirst)
{
    MainWindowFixture f;
    // The Items value has an empty entry and a space after m2; the id list checked below shows
    // both are dropped or trimmed.
    testsupport::writeAnsi(f.path("Export/bbsr.ini"),
                           "[Report]\nItems= da1;;m2 ;foerderung\n[Druckoptionen]\nOptionenauswahl=1\nLayout=0\n"
                           "Schriftgroesse=12\nISFP=0\n");
    load(f, f.path("Export/bbsr.ini"));
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
    TFrmMain &w = *f.window;
    // ISFP=0 switches the active text base to BBSR as well as tying the report to it, and the
    // switch button then offers the way back to iSFP.
    EXPECT_EQ(f.state.activeTextBase, Bbsr);
    EXPECT_EQ(f.state.reportTextBase, Bbsr);
    EXPECT_EQ(caption(w.ui()->BtnSFPSwitch), QStringLiteral("Wechsel zu den iSFP-Beschreibungen"));
    EXPECT_TRUE(w.reportView().isShown());
    EXPECT_TRUE(w.ui()->pnliSFP->isHidden());
    // The font size from the file lands in both the current and the BBSR font size.
    EXPECT_EQ(f.state.print.fontSize, 12);
    EXPECT_EQ(f.state.print.fontSizeBbsr, 12);
    EXPECT_EQ(f.state.print.layout, 0);
    EXPECT_EQ(w.ui()->LblLayout->text(), QStringLiteral("Einspaltig"));
    EXPECT_EQ(buildIdList(w.reportCommands().reportRoot()), QStringLiteral("da1;m2;foerderung;"));
    // A standard measure added in BBSR gets the standard template of the layout in force while it was added.
    QStringList tree;
    collect(w.reportCommands().reportRoot(), 0, tree);
    // filter keeps the tree lines that hold the id, and value(0) is empty when there are none, so
    // a missing entry fails the endsWith check too.
    EXPECT_TRUE(tree.filter("|m2|").value(0).endsWith("|Standard.fr3")) << tree.join('\n').toStdString();
    EXPECT_TRUE(tree.filter("|foerderung|").value(0).endsWith("|RTF_Import.fr3"));
}

TEST(ReportFileStartup, ReportFileOnTheCommandLine)
{
    MainWindowFixture first;
    compose(first);
    first.state.title[6] = QStringLiteral("Büro Nord");
    const QString path = save(first, "Export/r.ini");
    const Snapshot saved = snapshot(first);

    // The second fixture opens over the first one's directory with the saved file as its start
    // file, as when the program is started with that file.
    MainWindowFixture f(first.root.path(), path);
    const Snapshot started = snapshot(f);
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
    EXPECT_EQ(started.tree, saved.tree) << "custom entries come back too";
    EXPECT_EQ(started.title, saved.title);
    EXPECT_EQ(started.entries, saved.entries);
    // Unlike a load through the button, a start file leaves the window in the single view.
    EXPECT_FALSE(started.reportViewShown) << "the window opens in the single view";
    EXPECT_EQ(f.state.reportTextBase, Isfp);
}

TEST(ReportFileStartup, TitleFilesMissingKeysAndMissingFiles)
{
    QTemporaryDir src;
    // The installation is copied into a temporary directory, so start files can be written beside
    // it.
    testsupport::copyTree(testsupport::fixture("install"), src.path());
    testsupport::writeAnsi(src.path() + "/start.txt", "Objekt_Str_Nr=Lindenweg 7\nMassnahmen=da1; m3\n");
    // rpOptions.txt has a value for a key that the start file lacks; the check on title[6] shows
    // that value is not used.
    testsupport::writeAnsi(src.path() + "/rpOptions.txt", "Ersteller_Name=vom letzten Mal\n");
    {
        // A title-data file: its title data (a key it lacks is emptied) and its entries.
        MainWindowFixture f(src.path(), src.path() + "/start.txt");
        EXPECT_EQ(f.state.title[0], QStringLiteral("Lindenweg 7"));
        EXPECT_EQ(f.state.title[6], QString()) << "Ersteller_Name is missing from the start file";
        EXPECT_EQ(buildIdList(f.window->reportCommands().reportRoot()), QStringLiteral("da1;m3;"));
        EXPECT_EQ(f.window->ui()->LblEntries->text(), QStringLiteral("2"));
        EXPECT_FALSE(f.window->reportView().isShown());
    }
    {
        // A start file that does not exist leaves the sample values.
        MainWindowFixture f(src.path(), src.path() + "/gibt es nicht.ini");
        // A missing start file leaves the default title, an empty report and no text base tied to
        // it (-1).
        EXPECT_EQ(f.state.title, defaultTitlePageData(f.state.dirs.program));
        EXPECT_EQ(MyTree::countBelow(&f.window->reportCommands().reportRoot(), false), 0);
        EXPECT_EQ(f.state.reportTextBase, -1);
    }
    {
        // A report file with a bad value is named and opens nothing; the sample values stay.
        testsupport::writeAnsi(src.path() + "/bad.ini", "Items=da1;\nISFP=1\nLayout=1\nSchriftgroesse=100\n"
                                                        "Optionenauswahl=0\n");
        MainWindowFixture f(src.path(), src.path() + "/bad.ini");
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        EXPECT_TRUE(f.dialogs.messages[0].contains("Schriftgroesse=100"));
        EXPECT_EQ(MyTree::countBelow(&f.window->reportCommands().reportRoot(), false), 0);
        EXPECT_EQ(f.state.title, defaultTitlePageData(f.state.dirs.program));
    }
}
