// Nothing is lost at the window: every way of leaving unsaved work asks, Ja
// (the default button, Enter) saves, Nein discards, and Escape or the
// question's close box keep the user where they were with the work intact.

#include "previewfixture.h"

#include "forms/measurepreview.h"
#include "forms/qtuserdialogs.h"
#include "forms/reportfilecommands.h"
#include "forms/reportview.h"
#include "report/reporttree.h"
#include "support/modaldialogs.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The question for an unsaved edited text, as opposed to the one for an unsaved report.
const QString kEditQuestion = QStringLiteral("Möchten Sie Ihre Änderungen speichern?");
const QString kReportQuestion = QStringLiteral("Möchten Sie den Bericht speichern?");

// How the user answers the question, and what the window makes of it.
struct Answer {
    const char *name;
    SaveAnswer answer;
};
// Enter takes the default Ja and saves, Nein discards, and Escape and the close box both stay, so
// the last two expect the same answer.
const Answer kAnswers[] = {{"Enter (Ja)", SaveAnswer::Save},
                           {"Nein", SaveAnswer::Discard},
                           {"Escape", SaveAnswer::Stay},
                           {"close box", SaveAnswer::Stay}};

struct Fixture : PreviewFixture {
    QByteArray userFile(const QString &name) const
    {
        // Saved texts are checked in the ucd folder of the measure kUsual.
        return measurefixture::readRaw(f.path("data/" + kUsual + "/ucd/") + name);
    }
    // The tests that check nothing was saved expect this folder to be absent.
    bool userFolderExists() const { return QDir(f.path("data/" + kUsual + "/ucd")).exists(); }
    // One overload for each widget type of the two memos; selecting all first makes the insert
    // replace the whole text.
    void typeInMemo(QTextEdit &memo, const QString &text)
    {
        memo.selectAll();
        memo.insertPlainText(text);
    }
    void typeInMemo(QPlainTextEdit &memo, const QString &text)
    {
        memo.selectAll();
        memo.insertPlainText(text);
    }
    // Sends the close event straight to the window, as the close box would; false means the window
    // ignored it and stays open.
    bool closeWindow()
    {
        QCloseEvent close;
        QCoreApplication::sendEvent(f.window.get(), &close);
        return close.isAccepted();
    }
};

// A way of leaving the edited text: sets up the edit, leaves, and tells
// whether the window left it.
struct Leaving {
    const char *name;
    bool bbsrSection; // the edit is a BBSR section text, else the iSFP page
    // Performs the leaving and returns true only if the window actually left the text.
    std::function<bool(Fixture &)> leave;
};

const QString kEdit = QStringLiteral("eigene Fassung des Textes");

// Built on the first call; each entry leaves by a different path and tells how to see that it
// happened.
const std::vector<Leaving> &waysOfLeaving()
{
    static const std::vector<Leaving> ways = {
        {"closing the window", false, [](Fixture &p) { return p.closeWindow(); }},
        {"selecting another measure", false,
         [](Fixture &p) {
             p.select(2);
             // EdID shows the reduced measure's id only if the selection moved.
             return p.ui.EdID->text() == kReduced;
         }},
        {"switching the text base", false,
         [](Fixture &p) {
             p.f.window->BtnSFPSwitchClick();
             return p.f.state.activeTextBase == Bbsr;
         }},
        {"turning the iSFP page", false,
         [](Fixture &p) {
             p.ui.BtnRight->click();
             // The label shows the second of two pages only if the page turned.
             return p.ui.LblSFP->text() == "Zu beachten (2/2)";
         }},
        {"loading a report of the other text base", false,
         [](Fixture &p) {
             const QString report = p.f.path("Export/bbsr.ini");
             // A report with ISFP=0, so loading it switches to BBSR and leaves the iSFP text.
             testsupport::writeAnsi(report, "Items=ebw1;\nOptionenauswahl=0\nLayout=0\nSchriftgroesse=8\nISFP=0\n");
             p.f.dialogs.answers = {true}; // go on loading
             p.f.dialogs.fileNames = {report};
             p.ui.BtnLoad->click();
             return p.f.state.activeTextBase == Bbsr;
         }},
        {"choosing another text block", true,
         [](Fixture &p) {
             p.ui.CbVorschau->setCurrentIndex(1);
             // setCurrentIndex does not emit activated, which Qt sends only on user interaction,
             // so the signal is emitted by hand.
             emit p.ui.CbVorschau->activated(1);
             return p.f.window->preview().shownSection() != "Einleitung";
         }},
        {"closing the window (BBSR text)", true, [](Fixture &p) { return p.closeWindow(); }},
    };
    return ways;
}

} // namespace

TEST(SaveQuestions, EveryWayOfLeavingAnUnsavedTextAsksAndEachAnswerKeepsItsPromise)
{
    // Every way is tried with every answer, each in a fresh fixture, so one combination's save
    // cannot affect the next.
    for (const Leaving &way : waysOfLeaving()) {
        for (const Answer &answer : kAnswers) {
            SCOPED_TRACE(std::string(way.name) + ", " + answer.name);
            Fixture p;
            // A BBSR way edits the first section text, shown as "Einleitung"; the other ways edit
            // the iSFP memo.
            if (way.bbsrSection)
                p.toBbsr();
            p.select(1);
            QString stored;
            if (way.bbsrSection) {
                p.ui.PCPreview->setCurrentWidget(p.ui.TabTextbloecke);
                ASSERT_EQ(p.f.window->preview().shownSection(), "Einleitung");
                p.typeInMemo(*p.ui.mVorschau, kEdit);
                stored = "Einleitung.txt";
            } else {
                p.typeInMemo(*p.ui.MemoiSFP, kEdit);
                stored = "Kurzbeschreibung.txt";
            }
            // The title follows typing after a short pause, not at every key.
            EXPECT_TRUE(QTest::qWaitFor([&] { return p.f.window->windowTitle().endsWith(" *"); }, 2000))
                << "the title bar shows the unsaved text";
            // The queued answer is taken by the window's save question; the question itself is
            // counted below.
            p.f.dialogs.saveAnswers = {answer.answer};
            const bool left = way.leave(p);

            // The question comes exactly once, whatever the answer.
            EXPECT_EQ(p.f.dialogs.questions.count(kEditQuestion), 1);
            switch (answer.answer) {
            case SaveAnswer::Save:
                EXPECT_TRUE(left);
                // The saved text ends in CRLF and is stored as UTF-8.
                EXPECT_EQ(p.userFile(stored), (kEdit + "\r\n").toUtf8()) << "saved before leaving";
                break;
            case SaveAnswer::Discard:
                EXPECT_TRUE(left);
                EXPECT_FALSE(p.userFolderExists()) << "nothing saved";
                break;
            case SaveAnswer::Stay:
                EXPECT_FALSE(left) << "the user stays where they were";
                EXPECT_FALSE(p.userFolderExists()) << "nothing saved";
                EXPECT_EQ(way.bbsrSection ? p.ui.mVorschau->toPlainText() : p.ui.MemoiSFP->toPlainText(), kEdit)
                    << "nothing discarded";
                // EdID still shows kUsual, so the measure did not change either.
                EXPECT_EQ(p.ui.EdID->text(), kUsual);
                break;
            }
        }
    }
}

TEST(SaveQuestions, ClosingWithAnUnsavedReportAsksAndEachAnswerKeepsItsPromise)
{
    for (const Answer &answer : kAnswers) {
        SCOPED_TRACE(answer.name);
        Fixture p;
        p.f.window->reportView().switchPerspective();
        p.select(1);
        p.ui.BtnAdd->click();
        // Adding a measure in the report view makes an unsaved report, marked by a trailing " *"
        // in the title.
        ASSERT_TRUE(p.f.window->reportFile().hasUnsavedReport());
        EXPECT_TRUE(p.f.window->windowTitle().endsWith(" *"));
        const QString file = p.f.path("Export/Özdemir.ini");
        p.f.dialogs.saveAnswers = {answer.answer};
        // The queued name answers the save dialog that only the Save answer opens.
        p.f.dialogs.fileNames = {file};
        const bool closed = p.closeWindow();
        EXPECT_EQ(p.f.dialogs.questions, QStringList{kReportQuestion});
        // Only Stay keeps the window open, and only Save writes the file.
        EXPECT_EQ(closed, answer.answer != SaveAnswer::Stay);
        EXPECT_EQ(QFile::exists(file), answer.answer == SaveAnswer::Save);
        // The report keeps its entry with every answer, Nein included; the answer only decides
        // about the file and the close.
        EXPECT_EQ(MyTree::countBelow(&p.f.window->reportCommands().reportRoot(), false), 1) << "nothing discarded";
    }
}

TEST(SaveQuestions, ASavedReportClosesWithoutAQuestionAndACancelledSaveKeepsTheWindow)
{
    Fixture p;
    EXPECT_TRUE(p.closeWindow()) << "an empty report asks nothing";
    p.f.window->reportView().switchPerspective();
    p.select(1);
    p.ui.BtnAdd->click();

    // Ja, but the file dialog is cancelled: the report is not lost.
    p.f.dialogs.saveAnswers = {SaveAnswer::Save};
    // No file name is queued, so the save dialog acts as cancelled and the window refuses to
    // close.
    EXPECT_FALSE(p.closeWindow());

    const QString file = p.f.path("Export/bericht.ini");
    p.f.dialogs.fileNames = {file};
    p.ui.BtnSave->click();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(p.f.window->reportFile().hasUnsavedReport());
    EXPECT_FALSE(p.f.window->windowTitle().endsWith(" *"));
    // After the save the mark is gone and the title names the file.
    EXPECT_TRUE(p.f.window->windowTitle().contains("bericht.ini"));
    p.f.dialogs.questions.clear();
    EXPECT_TRUE(p.closeWindow());
    // A saved report closes without any question.
    EXPECT_TRUE(p.f.dialogs.questions.isEmpty());
}

// The real message box: Enter takes the default button Ja; Escape and the
// close box stay, with and without an "Abbrechen" button.
TEST(SaveQuestions, TheMessageBoxMapsEnterEscapeAndTheCloseBox)
{
    struct Case {
        const char *name;
        bool withCancel;
        std::function<void(QDialog &)> act;
        SaveAnswer expected;
    };
    // Returns an action that presses one key on the dialog.
    const auto key = [](Qt::Key k) { return [k](QDialog &d) { QTest::keyClick(&d, k); }; };
    const std::vector<Case> cases = {
        {"Enter", false, key(Qt::Key_Return), SaveAnswer::Save},
        {"Escape", false, key(Qt::Key_Escape), SaveAnswer::Stay},
        {"close box", false, [](QDialog &d) { d.close(); }, SaveAnswer::Stay},
        {"Nein", false,
         [](QDialog &d) {
             // The button text carries the mnemonic ampersand, so it is compared as "&Nein".
             for (QPushButton *b : d.findChildren<QPushButton *>())
                 if (b->text() == "&Nein")
                     b->click();
         },
         SaveAnswer::Discard},
        {"Enter with Abbrechen", true, key(Qt::Key_Return), SaveAnswer::Save},
        {"Escape with Abbrechen", true, key(Qt::Key_Escape), SaveAnswer::Stay},
        {"close box with Abbrechen", true, [](QDialog &d) { d.close(); }, SaveAnswer::Stay},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QtUserDialogs dialogs;
        bool cancelShown = false;
        // Before acting, the handler records whether an Abbrechen button is visible, so its
        // presence can be checked against withCancel.
        testsupport::whenModalOpens([&](QDialog &d) {
            for (QPushButton *b : d.findChildren<QPushButton *>())
                if (b->text() == "Abbrechen")
                    cancelShown = b->isVisibleTo(&d);
            c.act(d);
        });
        // The dialog class opens the modal that the handler answers, and its answer must match the
        // expected one.
        EXPECT_EQ(dialogs.askToSave(kEditQuestion, "Sind Sie sicher?", c.withCancel), c.expected);
        EXPECT_EQ(cancelShown, c.withCancel);
    }
}
