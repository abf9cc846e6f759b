/*
 * Tests editing a measure's texts in the main window: user saves, the iSFP page flip, the BBSR
 * tabs, resets, questions about unsaved changes, failed saves and administrator saves.
 * EditingFixture extends PreviewFixture with paths into a measure's data folder and its "ucd/"
 * user folder, and with helpers that type into grids and memos the way a user leaves them. Each
 * test selects a measure, edits it, clicks a save, paging or reset button, and then checks what
 * FakeDialogs recorded, the raw bytes of the written files and the button states. Answers to
 * questions are queued in dialogs.answers before the click that asks; when none is queued, the
 * question is answered No.
 */
#include "previewfixture.h"

#include "catalogue/measurefolder.h"
#include "engine/ansi.h"
#include "forms/measureediting.h"
#include "forms/measurepreview.h"
#include "forms/reportcommands.h"
#include "generation/generationfixture.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These are the exact texts of the success message and the save question, compared with what
// FakeDialogs recorded.
const QString kSaved = QStringLiteral("Datei erfolgreich gespeichert.");
const QString kSaveQuestion = QStringLiteral("Möchten Sie Ihre Änderungen speichern?");

struct EditingFixture : PreviewFixture {
    using PreviewFixture::PreviewFixture;

    // Returns the delivered data folder of a measure, with a trailing slash; the id defaults to
    // kUsual.
    QString measure(const QString &id = kUsual) const { return f.path("data/" + id + "/"); }
    // User saves go into the "ucd/" folder inside the measure's folder.
    QString user(const QString &id = kUsual) const { return measure(id) + "ucd/"; }
    // Reads raw bytes, so tests can compare the encoding, the "\r\n" line ends and the ANSI
    // characters exactly.
    QByteArray userFile(const QString &name, const QString &id = kUsual) const
    {
        return measurefixture::readRaw(user(id) + name);
    }
    MeasureEditing &editing() { return f.window->editing(); }
    // Types into a grid cell as the user would leave it (the edit committed).
    void type(QTableWidget &grid, int row, int column, const QString &text)
    {
        // Empty cells of a QTableWidget may have no item yet, so one is created before the text is
        // set; setText then reports the change to the table as a committed edit does.
        if (!grid.item(row, column))
            grid.setItem(row, column, new QTableWidgetItem);
        grid.item(row, column)->setText(text);
    }
    void typeInMemo(QTextEdit &memo, const QString &text)
    {
        // Selecting all, then inserting, replaces the whole text the way typing over a selection
        // does.
        memo.selectAll();
        memo.insertPlainText(text);
    }
    void typeInMemo(QPlainTextEdit &memo, const QString &text)
    {
        memo.selectAll();
        memo.insertPlainText(text);
    }
    // Checks the rule linking the four buttons: both reset buttons agree, both admin save buttons
    // agree, and admin save is enabled exactly when reset is not. The return value says whether
    // resets are on, which is the case while a user folder is shown.
    bool resetsEnabled() const
    {
        EXPECT_EQ(ui.BtnISFPReverseUserChanges->isEnabled(), ui.BtnBBSRReverseUserChanges->isEnabled());
        EXPECT_NE(ui.BtnISFPAdminSpeichern->isEnabled(), ui.BtnISFPReverseUserChanges->isEnabled());
        EXPECT_EQ(ui.BtnISFPAdminSpeichern->isEnabled(), ui.BtnBBSRAdminSpeichern->isEnabled());
        return ui.BtnISFPReverseUserChanges->isEnabled();
    }
};

} // namespace

TEST(MeasureEditing, IsfpSaveCreatesTheUserFolderAndTheMeasureShowsTheEdit)
{
    // Runs the whole scenario on plain data and on encoded data; SCOPED_TRACE names which one a
    // failure belongs to.
    for (bool encoded : {false, true}) {
        SCOPED_TRACE(encoded ? "encoded" : "plain");
        EditingFixture p(encoded);
        // The button is forced on to check that the save itself refuses when no measure is
        // selected.
        p.ui.BtnISFPSpeichern->setEnabled(true);
        p.ui.BtnISFPSpeichern->click();
        EXPECT_EQ(p.f.dialogs.messages, QStringList({"Bitte zuerst eine Maßnahme auswählen!"}));
        p.f.dialogs.messages.clear();

        p.select(1);
        EXPECT_FALSE(p.resetsEnabled());
        p.typeInMemo(*p.ui.MemoiSFP, "Eigene Kurzbeschreibung mit U<sub>AW</sub> – 120 €\nZweite Zeile");
        p.ui.BtnISFPSpeichern->click();
        EXPECT_EQ(p.f.dialogs.messages, QStringList({kSaved}));
        EXPECT_TRUE(p.resetsEnabled());
        const AppState &s = p.f.state;
        // measureKey and storedName give the folder and file names used on disk, which differ
        // between plain and encoded data, so paths are built through them.
        const QString key = s.measureKey(kUsual);
        const QString stored = p.user(key) + s.storedName("Kurzbeschreibung.txt");
        // The newline is stored as "<br>" and the line ends with "\r\n"; the tag and the € sign
        // are kept as typed.
        const QString expected = "Eigene Kurzbeschreibung mit U<sub>AW</sub> – 120 €<br>Zweite Zeile\r\n";
        // The file holds the ANSI bytes of the text, run through encodeText first when the data
        // are encoded.
        EXPECT_EQ(measurefixture::readRaw(stored), ansi::encode(encoded ? encodeText(expected) : expected));
        // Complete: every listed file of the measure is in the user folder.
        EXPECT_TRUE(QFile::exists(p.user(key) + s.storedName("TblKon.txt")));
        EXPECT_TRUE(QFile::exists(p.user(key) + s.storedName("VorschauISFP1.jpg")));
        // The delivered file is untouched.
        EXPECT_TRUE(measurefixture::readRaw(p.measure(key) + s.storedName("Kurzbeschreibung.txt"))
                        .startsWith(ansi::encode(s.storedName("Kurzbeschreibung awf1"))));

        // Leaving and then re-selecting re-reads the measure, so the memo now shows the user copy,
        // with "<br>" turned back into a newline.
        p.select(2);
        p.select(1);
        EXPECT_EQ(p.ui.MemoiSFP->toPlainText(),
                  "Eigene Kurzbeschreibung mit U<sub>AW</sub> – 120 €\nZweite Zeile");
        EXPECT_TRUE(p.resetsEnabled());
        EXPECT_TRUE(p.f.dialogs.questions.isEmpty()) << "nothing unsaved, nothing asked";
    }
}

TEST(MeasureEditing, PagingAsksOnlyAfterAnEdit)
{
    EditingFixture p;
    p.select(1);
    // With no edit, paging moves straight to page 2 of 2 without a question, and the arrow buttons
    // follow the page ends.
    p.ui.BtnRight->click();
    EXPECT_TRUE(p.f.dialogs.questions.isEmpty());
    EXPECT_EQ(p.ui.LblSFP->text(), "Zu beachten (2/2)");
    EXPECT_TRUE(p.ui.BtnLeft->isEnabled());
    EXPECT_FALSE(p.ui.BtnRight->isEnabled());

    // No: the edit is lost with the page change.
    p.typeInMemo(*p.ui.MemoiSFP, "verworfen");
    p.ui.BtnLeft->click();
    EXPECT_EQ(p.f.dialogs.questions, QStringList({kSaveQuestion}));
    EXPECT_EQ(p.ui.LblSFP->text(), "Kurzbeschreibung (1/2)");
    // Answering No wrote nothing; not even the user folder was created.
    EXPECT_FALSE(QDir(p.user()).exists());

    // Yes: saved into the new user folder, then the page changes.
    p.typeInMemo(*p.ui.MemoiSFP, "Erste Seite, eigene Fassung");
    // With one Yes queued, the new edit is asked about, saved, and then the page turns.
    p.f.dialogs.answers = {true};
    p.ui.BtnRight->click();
    EXPECT_EQ(p.f.dialogs.questions.size(), 2);
    EXPECT_EQ(p.userFile("Kurzbeschreibung.txt"), "Erste Seite, eigene Fassung\r\n");
    EXPECT_EQ(p.ui.LblSFP->text(), "Zu beachten (2/2)");
    EXPECT_TRUE(p.resetsEnabled());

    // Page 2 of three lines: one line with two "<br>".
    p.typeInMemo(*p.ui.MemoiSFP, "a\nb\nc");
    p.f.dialogs.answers = {true};
    p.ui.BtnLeft->click();
    // The three memo lines are stored as one file line joined by "<br>".
    EXPECT_EQ(p.userFile("ZuBeachten.txt"), "a<br>b<br>c\r\n");
    // Back on page 1, the memo shows the user copy saved before the earlier page turn.
    EXPECT_EQ(p.ui.MemoiSFP->toPlainText(), "Erste Seite, eigene Fassung");
}

TEST(MeasureEditing, ResetWithNoWithYesAndTwiceInOneSecond)
{
    EditingFixture p;
    // A fixed clock puts every reset of this test in the same second, so backup folder names
    // collide.
    const QDateTime oneSecond(QDate(2026, 12, 11), QTime(14, 5, 9));
    p.editing().setClock([&] { return oneSecond; });
    p.select(1);
    p.typeInMemo(*p.ui.MemoiSFP, "eigen");
    p.ui.BtnISFPSpeichern->click();
    p.ui.BtnRight->click(); // to page 2, to see the reset come back to page 1

    // No: the user folder stays in use, yet the buttons change and page 1 is shown.
    p.ui.BtnISFPReverseUserChanges->click();
    // Only the start of the long question is compared.
    EXPECT_EQ(p.f.dialogs.questions.last().left(30), "Möchten Sie alle von Ihnen gem");
    EXPECT_FALSE(p.resetsEnabled());
    EXPECT_EQ(p.ui.LblSFP->text(), "Kurzbeschreibung (1/2)");
    // No keeps the files; only the view returns to page 1, and the reset buttons switch off until
    // the measure is selected again.
    EXPECT_EQ(p.ui.MemoiSFP->toPlainText(), "eigen");
    p.select(2);
    p.select(1);
    EXPECT_TRUE(p.resetsEnabled()) << "selecting the measure again shows its user folder";

    // Yes: set aside, the delivered text is back.
    p.f.dialogs.answers = {true};
    p.ui.BtnISFPReverseUserChanges->click();
    EXPECT_EQ(p.f.dialogs.messages.last(), "Die Änderungen wurden zurückgesetzt.");
    EXPECT_FALSE(p.resetsEnabled());
    EXPECT_TRUE(p.ui.MemoiSFP->toPlainText().startsWith("Kurzbeschreibung awf1"));
    // The user folder is set aside into exactly one "ucd_…" folder inside the measure folder.
    const QStringList backups = QDir(p.measure()).entryList({"ucd_*"}, QDir::Dirs);
    ASSERT_EQ(backups.size(), 1);

    // Edited again, saved, and reset within the same second: the backup name is taken.
    p.typeInMemo(*p.ui.MemoiSFP, "zweite Fassung");
    p.ui.BtnISFPSpeichern->click();
    p.f.dialogs.answers = {true};
    // This is the second reset in the same clocked second. The backup name already exists, so the
    // reset fails with the folder named, and the user folder stays in place.
    p.ui.BtnISFPReverseUserChanges->click();
    EXPECT_EQ(p.f.dialogs.messages.last(),
              "Folgender Ordner konnte nicht verändert werden:" + p.f.state.dirs.data + "awf1/ucd/");
    EXPECT_EQ(p.userFile("Kurzbeschreibung.txt"), "zweite Fassung\r\n") << "still in use";
    EXPECT_EQ(QDir(p.measure()).entryList({"ucd_*"}, QDir::Dirs), backups);
}

TEST(MeasureEditing, EveryBbsrPageSavesOnlyItsOwnFile)
{
    EditingFixture p;
    p.toBbsr();
    p.select(1);
    const QByteArray deliveredCosts = measurefixture::readRaw(p.measure() + "TblBk.txt");

    // Pros and cons edited first, then the costs page saved: only "TblBk.txt" is written.
    p.type(*p.ui.ProfGridVorteil, 0, 1, "nicht gespeichert");
    p.ui.PCPreview->setCurrentWidget(p.ui.TabBaukosten);
    p.type(*p.ui.SgTabelle, 1, 0, "Gerüst, eigene Angabe");
    p.type(*p.ui.SgTabelle, 2, 4, "Stück");
    p.ui.BtnBBSRUserSpeichern->click();
    EXPECT_EQ(p.f.dialogs.messages, QStringList({kSaved}));
    EXPECT_TRUE(p.resetsEnabled());
    EXPECT_NE(p.userFile("TblBk.txt"), deliveredCosts);
    // The user folder is filled completely, so TblKon.txt appears there as an unchanged copy of
    // the delivered file.
    EXPECT_EQ(p.userFile("TblKon.txt"), measurefixture::readRaw(p.measure() + "TblKon.txt"));

    p.ui.PCPreview->setCurrentWidget(p.ui.TabVorNachteile);
    // Typing into the last free row appends a new empty row, raising the count from 6 to 7.
    p.type(*p.ui.ProfGridVorteil, 5, 1, "Neuer Vorteil in der freien Zeile");
    EXPECT_EQ(p.ui.ProfGridVorteil->rowCount(), 7) << "a new spare row for the next entry";
    p.ui.BtnBBSRUserSpeichern->click();
    p.ui.PCPreview->setCurrentWidget(p.ui.TabAufbau);
    // The construction memo is saved as numbered layers. The unnumbered line is renumbered on
    // reading back, giving layers 1 to 3.
    p.typeInMemo(*p.ui.MemoKonstruktion, "1   Innenputz\nDampfbremse\n2   Mauerwerk");
    p.ui.BtnBBSRUserSpeichern->click();
    p.ui.PCPreview->setCurrentWidget(p.ui.TabTextbloecke);
    p.ui.CbVorschau->setCurrentText("Wärmeschutz");
    // Setting the text in code emits no activated signal, so the handler is called directly to
    // load the chosen section.
    p.f.window->preview().CbVorschauChange();
    p.typeInMemo(*p.ui.mVorschau, "Eigener Wärmeschutz,\nzweite Zeile.");
    p.ui.BtnBBSRUserSpeichern->click();
    // There were four saves and four messages, with no questions, because each save left nothing
    // unsaved.
    EXPECT_EQ(p.f.dialogs.messages.count(kSaved), 4);
    EXPECT_TRUE(p.f.dialogs.questions.isEmpty());

    // The measure selected again shows every saved page.
    p.select(2);
    p.select(1);
    EXPECT_TRUE(p.f.dialogs.questions.isEmpty());
    EXPECT_EQ(
        gridTexts(*p.ui.ProfGridVorteil, 1),
        QStringList({"nicht gespeichert", "Vorteil 2 von awf1", "Vorteil 3 von awf1", "Vorteil 4 von awf1",
                     "Vorteil 5 von awf1", "Neuer Vorteil in der freien Zeile", ""}));
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText(), "1   Innenputz\n2   Dampfbremse\n3   Mauerwerk");
    EXPECT_EQ(p.ui.SgTabelle->item(1, 0)->text(), "Gerüst, eigene Angabe");
    EXPECT_EQ(p.ui.SgTabelle->item(2, 4)->text(), "m²") << "the unit column always shows m²";
    p.ui.CbVorschau->setCurrentText("Wärmeschutz");
    p.f.window->preview().CbVorschauChange();
    // On reading back, the section shows a space added before its line break.
    EXPECT_EQ(p.ui.mVorschau->toPlainText(), "Eigener Wärmeschutz, \nzweite Zeile.");

    // The BBSR reset brings the delivered texts back.
    p.f.dialogs.answers = {true};
    p.ui.BtnBBSRReverseUserChanges->click();
    EXPECT_FALSE(p.resetsEnabled());
    EXPECT_EQ(p.ui.SgTabelle->item(1, 0)->text(), "Gerüst awf1");
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText().left(14), "1   Innenputz\n");
    // After the reset nothing is left unsaved, so leaving the measure would ask nothing.
    EXPECT_FALSE(p.f.window->editing().hasUnsavedChanges());
}

TEST(MeasureEditing, LeavingUnsavedEditsAsks)
{
    EditingFixture p;
    p.toBbsr();
    p.select(1);
    ASSERT_FALSE(p.f.window->editing().hasUnsavedChanges());

    // Another measure, answered No: discarded, nothing written.
    p.type(*p.ui.SgTabelle, 3, 1, "99");
    // Switching measures with an unsaved edit asks once; No discards the edit, the switch
    // completes, and no user folder is made.
    p.select(2);
    EXPECT_EQ(p.f.dialogs.questions, QStringList({kSaveQuestion}));
    EXPECT_EQ(p.ui.EdID->text(), kReduced);
    EXPECT_FALSE(QDir(p.user()).exists());

    // Another measure, answered Yes: saved into the measure that was edited.
    p.typeInMemo(*p.ui.MemoKonstruktion, "Nur eine Schicht");
    p.f.dialogs.answers = {true};
    p.select(1);
    EXPECT_EQ(p.ui.EdID->text(), kUsual);
    // The edit is saved into kReduced, the measure being left, before kUsual is shown; the memo
    // line is stored as a list item.
    EXPECT_TRUE(p.userFile("ElAsSm.txt", kReduced).contains("<li>Nur eine Schicht</li>"));
    EXPECT_FALSE(QDir(p.user(kUsual)).exists());

    // A section edit, then another section chosen: saved under its own caption.
    const QString first = p.ui.CbVorschau->itemText(0);
    p.typeInMemo(*p.ui.mVorschau, "Eigene Einleitung");
    p.ui.CbVorschau->setCurrentIndex(1);
    p.f.dialogs.answers = {true};
    // activated is emitted by hand, as a user's choice in the box would emit it; the section edit
    // is saved under "Einleitung.txt" and the next section is loaded.
    emit p.ui.CbVorschau->activated(1);
    EXPECT_EQ(first, "Einleitung");
    EXPECT_EQ(p.userFile("Einleitung.txt"), "Eigene Einleitung\r\n");
    EXPECT_NE(p.ui.mVorschau->toPlainText(), "Eigene Einleitung");

    // The text base switch, a custom text and closing the window ask as well.
    p.type(*p.ui.ProfGridNachteil, 0, 1, "geändert");
    p.f.dialogs.answers = {false};
    p.f.window->BtnSFPSwitchClick();
    // No discards the edit, and the switch from BBSR to iSFP still happens.
    EXPECT_EQ(p.f.state.activeTextBase, Isfp);
    p.typeInMemo(*p.ui.MemoiSFP, "geändert");
    p.selectText("Förderhinweise");
    EXPECT_EQ(p.ui.EdID->text(), QString());
    p.select(1);
    p.typeInMemo(*p.ui.MemoiSFP, "geändert");
    QCloseEvent close;
    QCoreApplication::sendEvent(p.f.window.get(), &close);
    // Answered No, the edit is discarded and the close is accepted.
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(p.f.dialogs.questions, QStringList(6, kSaveQuestion));
}

TEST(MeasureEditing, AFailedSaveKeepsTheEditAndTheSelection)
{
    EditingFixture p;
    p.select(1);
    // A plain file named "ucd" stands where the user folder would go, so every user save fails.
    measurefixture::writeRaw(p.measure() + "ucd", ""); // the user folder cannot be created
    const QByteArray delivered = measurefixture::readRaw(p.measure() + "Kurzbeschreibung.txt");

    p.typeInMemo(*p.ui.MemoiSFP, "wichtige Änderung");
    p.ui.BtnISFPSpeichern->click();
    // The message names the cleaned, displayed folder path and the reason.
    EXPECT_EQ(
        p.f.dialogs.messages,
        QStringList({"Folgender Ordner konnte nicht angelegt werden: " +
                     testsupport::shown(QDir::cleanPath(p.f.state.dirs.data + "awf1/ucd") + "/") +
                     "\nGrund: an seiner Stelle liegt eine Datei gleichen Namens."}));
    EXPECT_EQ(measurefixture::readRaw(p.measure() + "Kurzbeschreibung.txt"), delivered)
        << "delivered data untouched";
    EXPECT_FALSE(p.resetsEnabled());

    // Yes to the question, but the save fails: the measure and its edit stay.
    p.f.dialogs.answers = {true};
    // Yes is answered but the save fails, so the selection change is cancelled and the edit
    // remains.
    p.select(2);
    EXPECT_EQ(p.ui.EdID->text(), kUsual);
    EXPECT_EQ(p.f.window->selectedNode()->number, 1);
    EXPECT_EQ(p.ui.MemoiSFP->toPlainText(), "wichtige Änderung");
    QCloseEvent close;
    p.f.dialogs.answers = {true};
    QCoreApplication::sendEvent(p.f.window.get(), &close);
    // The close is refused for the same reason.
    EXPECT_FALSE(close.isAccepted());
    p.f.dialogs.answers = {true};
    p.ui.BtnRight->click();
    EXPECT_EQ(p.ui.LblSFP->text(), "Kurzbeschreibung (1/2)") << "no paging away from a failed save";
}

TEST(MeasureEditing, AdministratorSavesIntoTheDeliveredData)
{
    EditingFixture p(false, true, true);
    p.select(1);
    // With these fixture arguments the admin save button is shown; the ASSERT makes sure of that
    // before it is used.
    ASSERT_FALSE(p.ui.BtnISFPAdminSpeichern->isHidden());
    p.typeInMemo(*p.ui.MemoiSFP, "Neue Auslieferung");
    p.ui.BtnISFPAdminSpeichern->click();
    // The admin save overwrites the delivered file itself and creates no user folder.
    EXPECT_EQ(measurefixture::readRaw(p.measure() + "Kurzbeschreibung.txt"), "Neue Auslieferung\r\n");
    EXPECT_FALSE(QFileInfo::exists(p.user()));
    p.toBbsr();
    p.ui.PCPreview->setCurrentWidget(p.ui.TabTextbloecke);
    p.typeInMemo(*p.ui.mVorschau, "Zeile 1\nZeile 2");
    p.ui.BtnBBSRAdminSpeichern->click();
    // The BBSR admin save writes each memo line as its own "\r\n" line.
    EXPECT_EQ(measurefixture::readRaw(p.measure() + "Einleitung.txt"), "Zeile 1\r\nZeile 2\r\n");
    EXPECT_EQ(p.f.dialogs.messages, QStringList(2, kSaved));
    EXPECT_TRUE(p.f.dialogs.questions.isEmpty());
}

// Edited costs print a right "Summe": saving works it out from the lines above
// it, a line typed below it moves above it, and a value that is no number is
// refused with the cell named, the file left as it was.
TEST(MeasureEditing, SavedCostsCarryTheirWorkedOutSumAndRefuseWhatIsNoNumber)
{
    EditingFixture p;
    // A costs table with two items, a sum line and five empty lines is written over the delivered
    // file, so all numbers are known.
    QString table =
        "<table>\n<tr><th>Baukosten</th><th>Von</th><th>Mittel</th><th>Bis</th><th>Einheit</th></tr>\n"
        "<tr><td>Mineralwolle-WDVS 160 mm</td><td>70</td><td>85</td><td>100</td><td>m²</td></tr>\n"
        "<tr><td>Übrige Arbeiten</td><td>73</td><td>98</td><td>123</td><td>m²</td></tr>\n"
        "<tr><td>Summe</td><td>143</td><td>183</td><td>223</td><td>m²</td></tr>\n";
    for (int i = 0; i < 5; ++i)
        table += "<tr><td></td><td></td><td></td><td></td><td></td></tr>\n";
    measurefixture::writeRaw(p.measure() + "TblBk.txt", ansi::encode(table + "</table>"));
    p.toBbsr();
    p.select(1);
    p.ui.PCPreview->setCurrentWidget(p.ui.TabBaukosten);
    QTableWidget &grid = *p.ui.SgTabelle;
    const auto row = [&grid](int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << grid.item(r, c)->text();
        return cells;
    };
    ASSERT_EQ(row(3), QStringList({"Summe", "143", "183", "223"}));

    // Row 1 is changed to 80, 95 and 110, and a new item is typed into row 4, below the sum.
    for (const auto &[column, value] : {std::pair{1, "80"}, {2, "95"}, {3, "110"}})
        p.type(grid, 1, column, QString::fromUtf8(value));
    for (const auto &[column, value] : {std::pair{0, "Entsorgung"}, {1, "5"}, {2, "8"}, {3, "10"}})
        p.type(grid, 4, column, QString::fromUtf8(value));
    p.ui.BtnBBSRUserSpeichern->click();
    EXPECT_EQ(p.f.dialogs.messages, QStringList({kSaved}));
    // After the save the new item moves above the sum, and the sum is worked out again:
    // 80+73+5=158, 95+98+8=201 and 110+123+10=243.
    EXPECT_EQ(row(3), QStringList({"Entsorgung", "5", "8", "10"}));
    EXPECT_EQ(row(4), QStringList({"Summe", "158", "201", "243"}));
    EXPECT_FALSE(p.editing().hasUnsavedChanges());
    const QByteArray saved = p.userFile("TblBk.txt");
    // The sum row is written with its own cell id, one cell per "\r\n" line.
    EXPECT_TRUE(
        saved.contains("<td id =\"tabelle_baukosten_breit\">Summe</td>\r\n<td>158</td>\r\n<td>201</td>\r\n"
                       "<td>243</td>"));

    // "ca. 10" does not read as a number.
    p.type(grid, 2, 1, "ca. 10");
    p.ui.BtnBBSRUserSpeichern->click();
    EXPECT_EQ(p.f.dialogs.messages.last(),
              "Der Wert \"ca. 10\" in der Zeile \"Übrige Arbeiten\", Spalte \"Von\", ist keine Zahl.\n"
              "Bitte geben Sie eine Zahl ein, zum Beispiel 1.234,50. Es wurde nichts gespeichert.");
    // The refused save leaves the file byte for byte as before, and the current cell moves to the
    // offending row 2, column 1.
    EXPECT_EQ(p.userFile("TblBk.txt"), saved);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_TRUE(p.editing().hasUnsavedChanges()) << "the edit stays to be mended";
}

TEST(MeasureEditing, ACostItemGrowsItsRowAfterEnter)
{
    EditingFixture p;
    p.toBbsr();
    p.select(1);
    p.f.window->show();
    QTableWidget &grid = *p.ui.SgTabelle;
    p.ui.PCPreview->setCurrentWidget(p.ui.TabBaukosten);
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable) << "the header row is fixed";
    EXPECT_TRUE(grid.item(1, 4)->flags() & Qt::ItemIsEditable) << "the unit column is editable";

    const QFontMetrics metrics(grid.font());
    QString item;
    // The item text is kept between 500 and 675 pixels wide, so the height after Enter is expected
    // to be three times the 20-pixel single row.
    while (metrics.horizontalAdvance(item) < 500)
        item += QStringLiteral("Dämmung ");
    ASSERT_LT(metrics.horizontalAdvance(item), 675);
    grid.setCurrentCell(1, 0);
    grid.editItem(grid.item(1, 0));
    // The cell's in-place editor is looked up as a QLineEdit child of the grid.
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(item);
    // The row keeps its single height while the editor is open.
    EXPECT_EQ(grid.rowHeight(1), 20);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits and closes the editor queued
    EXPECT_EQ(grid.item(1, 0)->text(), item);
    EXPECT_EQ(grid.rowHeight(1), 60);
}

TEST(MeasureEditing, PreviewAndPdfOfTheEditedMeasureShowTheEdit)
{
    QTemporaryDir install;
    // The sample installation brings the report templates copied into "reports", which the PDF
    // export below uses.
    MainWindowFixture f(sampleInstallation(install));
    TFrmMain &w = *f.window;
    Ui::TFrmMain &ui = *w.ui();
    w.selectNode(w.catalogue().findByNumber(10));
    const QString id = w.preview().currentMeasureId();
    ui.MemoiSFP->setPlainText("Eine eigene Kurzbeschreibung der Maßnahme, geändert im Programm.");
    ui.BtnISFPSpeichern->click();
    ASSERT_EQ(f.dialogs.messages, QStringList({kSaved}));

    const QString pdf = f.path("Export/" + id + ".pdf");
    // The save dialog is answered with this path through FakeDialogs.fileNames.
    f.dialogs.fileNames = {pdf};
    ui.BtnPdfExport->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // simplified() folds the PDF text's line breaks into single spaces before the sentence is
    // searched.
    EXPECT_TRUE(pdfText(pdf).simplified().contains(
        "Eine eigene Kurzbeschreibung der Maßnahme, geändert im Programm."));
}

// Loading a report of the other text base leaves the shown measure as the
// text-base switch does: its unsaved edit is asked about first ("Ja" saves
// it) and stays when it cannot be saved.
TEST(MeasureEditing, LoadingAReportOfTheOtherTextBaseAsksFirst)
{
    EditingFixture p;
    p.select(1);
    p.typeInMemo(*p.ui.MemoiSFP, "eigene Kurzbeschreibung");
    const QString report = p.f.path("Export/bbsr.ini");
    // This report's ISFP=0 selects the BBSR text base; the file is written in ANSI.
    testsupport::writeAnsi(report, "Items=awf1;\nOptionenauswahl=0\nLayout=0\nSchriftgroesse=8\nISFP=0\n");
    p.f.dialogs.answers = {true, true}; // continue loading; save the edit
    p.f.dialogs.fileNames = {report};
    p.ui.BtnLoad->click();
    // Two questions are asked in order, and the save question comes second.
    ASSERT_EQ(p.f.dialogs.questions.size(), 2);
    EXPECT_EQ(p.f.dialogs.questions[1], kSaveQuestion);
    // The iSFP edit is saved into the user folder before the text base changes to BBSR.
    EXPECT_EQ(p.userFile("Kurzbeschreibung.txt"), "eigene Kurzbeschreibung\r\n");
    EXPECT_EQ(p.f.state.activeTextBase, Bbsr);
}
