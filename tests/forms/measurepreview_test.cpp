/*
 * Drives the main window's measure preview through PreviewFixture. Each test selects catalogue
 * nodes by number or by text, or toggles the text base between iSFP and BBSR. It then reads back
 * widget texts, enabled and hidden states, pixmap sizes, grid cells and the messages collected by
 * the fixture's dialog stub. Every test builds its own fixture, so files written or removed in one
 * test do not reach another. comboItems and visibleTexts turn what is shown into string lists, so
 * a before/after pair or two runs can be compared in one assertion.
 */
#include "previewfixture.h"

#include "app/pathconventions.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/costtable.h"
#include "forms/measurepreview.h"
#include "forms/prosconsgrid.h"
#include "support/measurefixture.h"
#include "ui_tfrmmain.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns the item texts in index order; an empty combo gives an empty list.
QStringList comboItems(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Everything the preview shows as text, to compare two runs.
QStringList visibleTexts(const Ui::TFrmMain &ui)
{
    // The order of the entries is fixed, so two snapshots compare position by position. List-like
    // widgets are joined with '|' so each counts as one entry. Pros and cons are read from column
    // 1 because column 0 carries the bullet picture. The cost table contributes columns 0 and 3.
    return QStringList{ui.EdID->text(),
                       ui.EdChoice->text(),
                       ui.MemoiSFP->toPlainText(),
                       ui.mVorschau->toPlainText(),
                       ui.MemoKonstruktion->toPlainText(),
                       ui.LblImageSource->text(),
                       comboItems(*ui.CbVorschau).join('|'),
                       gridTexts(*ui.ProfGridVorteil, 1).join('|'),
                       gridTexts(*ui.ProfGridNachteil, 1).join('|'),
                       gridTexts(*ui.SgTabelle, 0).join('|'),
                       gridTexts(*ui.SgTabelle, 3).join('|')};
}

} // namespace

TEST(MeasurePreview, IsfpMeasureShowsShortDescriptionPicturesAndSource)
{
    PreviewFixture p;
    p.f.state.isfpPage = 2; // a selection always starts on page 1
    // Starts the label on page 2 so the assertion below proves the selection rewrites it, instead
    // of finding the expected text already there.
    p.ui.LblSFP->setText(QStringLiteral("ZuBeachten (2/2)"));
    p.select(1);
    EXPECT_EQ(p.f.state.isfpPage, 1);
    EXPECT_EQ(p.ui.EdID->text(), kUsual);
    EXPECT_EQ(p.ui.EdChoice->text(), QStringLiteral("Vorgehängte hinterlüftete Fassade (VHF)"));
    EXPECT_EQ(p.f.window->preview().currentMeasureId(), kUsual);
    // The short description is page 1 of 2, so left is disabled and right is enabled.
    EXPECT_EQ(p.ui.LblSFP->text(), QStringLiteral("Kurzbeschreibung (1/2)"));
    EXPECT_EQ(
        p.ui.MemoiSFP->toPlainText(),
        QStringLiteral("Kurzbeschreibung awf1: Dämmung der Außenwand.\nZweite Zeile (mit U<sub>AW</sub>)."));
    // The cursor is put back at 0, so the text is shown from its top.
    EXPECT_EQ(p.ui.MemoiSFP->textCursor().position(), 0);
    EXPECT_TRUE(p.ui.MemoiSFP->isEnabled());
    EXPECT_FALSE(p.ui.BtnLeft->isEnabled());
    EXPECT_TRUE(p.ui.BtnRight->isEnabled());
    EXPECT_TRUE(p.ui.BtnISFPSpeichern->isEnabled());
    // No user-folder files exist here, so there is nothing to reverse;
    // UserFolderTextsResetButtonsAndMissingFiles checks the opposite state of both buttons.
    EXPECT_FALSE(p.ui.BtnISFPReverseUserChanges->isEnabled());
    EXPECT_TRUE(p.ui.BtnISFPAdminSpeichern->isEnabled());
    EXPECT_EQ(p.ui.LblImageSource->text(), QStringLiteral("Quelle: Musterverlag awf1 "));
    // Comparing the size, not just non-null, also catches a picture that was scaled or replaced by
    // another one.
    EXPECT_EQ(p.ui.ImageAs->pixmap().size(), QSize(120, 90));
    EXPECT_EQ(p.ui.ImageSm->pixmap().size(), QSize(120, 90));
    // The BBSR panels are not filled in the iSFP text base.
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText(), QString());
    EXPECT_EQ(p.ui.ProfGridVorteil->rowCount(), 0);
    // The join prints every collected message when the check fails.
    EXPECT_TRUE(p.f.dialogs.messages.isEmpty()) << p.f.dialogs.messages.join('\n').toStdString();
}

TEST(MeasurePreview, BbsrMeasureFillsChoiceListsGridsAndTabs)
{
    PreviewFixture p;
    p.toBbsr();
    p.select(2);
    // ebw1 has the six section titles of a usual BBSR measure, in file order.
    EXPECT_EQ(comboItems(*p.ui.CbVorschau), (QStringList{"Einleitung", "Konstruktion", "Wärmeschutz",
                                                         "Wärmebrücken", "Feuchteschutz", "Luftdichtheit"}));
    EXPECT_EQ(p.ui.CbVorschau->currentIndex(), 0);
    EXPECT_EQ(p.ui.mVorschau->toPlainText(),
              QStringLiteral("Einleitung der Maßnahme ebw1. \nZweite Zeile der Einleitung."));
    // Layers are numbered from 1 and separated from their text by three spaces.
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText(),
              QStringLiteral("1   Innenputz\n2   Mauerwerk ebw1\n3   Dämmstoff\n4   Außenputz"));
    EXPECT_EQ(p.ui.PCPreview->currentWidget(), p.ui.TabAufbau);
    // ebw1 has two pros, followed by one empty trailing row.
    EXPECT_EQ(gridTexts(*p.ui.ProfGridVorteil, 1),
              (QStringList{"Vorteil 1 von ebw1, mit einem längeren Text, der im Raster umbrechen muss",
                           "Vorteil 2 von ebw1", ""}));
    EXPECT_EQ(gridTexts(*p.ui.ProfGridNachteil, 1), (QStringList{"Nachteil 1 von ebw1", "Nachteil 2", ""}));
    EXPECT_FALSE(p.ui.ProfGridVorteil->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    // Only the row height is compared, so the check holds for any font that wraps the first pro.
    EXPECT_GT(p.ui.ProfGridVorteil->rowHeight(0), p.ui.ProfGridVorteil->rowHeight(1))
        << "the long first pro wraps and its row grows";

    QTableWidget &costs = *p.ui.SgTabelle;
    // Row 0 of the cost table is a header, so data rows start at 1.
    EXPECT_EQ(costs.item(0, 0)->text(), QStringLiteral("Baukosen"));
    EXPECT_EQ(gridTexts(costs, 0).mid(1, 3),
              (QStringList{"Gerüst ebw1", "Wärmedämmverbundsystem, Dämmstoff WLG 035, 16 cm",
                           "Fensterbänke anpassen"}));
    EXPECT_EQ(costs.item(1, 2)->text(), QStringLiteral("10"));
    // All 8 data rows carry the unit in column 4.
    EXPECT_EQ(gridTexts(costs, 4).mid(1), QStringList(8, QStringLiteral("m²")));
    // The bounds pin the text width of row 2 to a range in which it needs exactly two 20-pixel
    // lines, giving a 40-pixel row. With a font outside that range the height checks below would
    // not apply, so the test stops instead.
    const int wide = QFontMetrics(costs.font()).horizontalAdvance(costs.item(2, 0)->text());
    ASSERT_GE(wide, 225);
    ASSERT_LT(wide, 450);
    EXPECT_EQ(costs.rowHeight(2), 40);
    EXPECT_EQ(costs.rowHeight(1), 20);
    EXPECT_EQ(costs.rowHeight(8), 20);

    // Choosing a block in the text-block choice shows it in its preview form.
    p.ui.CbVorschau->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the test emits it the way a user's choice
    // would.
    emit p.ui.CbVorschau->activated(2);
    EXPECT_EQ(p.ui.mVorschau->toPlainText(),
              QStringLiteral("Abschnitt Waermeschutz von ebw1, \nerste Fortsetzung (sd-Wert)."));
    EXPECT_TRUE(p.f.dialogs.messages.isEmpty()) << p.f.dialogs.messages.join('\n').toStdString();

    // A measure with two pros after one with five: two pros and one empty row; none shows none.
    p.select(1);
    // awf1 has five pros, plus the empty row: 6 rows.
    EXPECT_EQ(p.ui.ProfGridVorteil->rowCount(), 6);
    p.select(2);
    // After the five-row measure only ebw1's rows remain, so no row is left over from the previous
    // selection.
    EXPECT_EQ(gridTexts(*p.ui.ProfGridVorteil, 1).mid(1), (QStringList{"Vorteil 2 von ebw1", ""}));
    EXPECT_EQ(p.ui.ProfGridVorteil->item(2, 0), nullptr) << "no bullet in the empty row";
    p.select(3);
    // da1 has no pros, so the grid has no rows at all, not even the empty one.
    EXPECT_EQ(p.ui.ProfGridVorteil->rowCount(), 0);
    EXPECT_EQ(comboItems(*p.ui.CbVorschau),
              (QStringList{"Einleitung", "Konstruktive Aspekte", "Bauphysikalische Aspekte"}));
}

TEST(MeasurePreview, CategoryKeepsThePreviousMeasure)
{
    PreviewFixture p;
    p.toBbsr();
    p.select(3);
    // Snapshot of the special measure's panels, used to show that selecting a category leaves them
    // untouched.
    const QStringList before = visibleTexts(p.ui);
    const int highlighted = p.f.window->highlightedNode();
    p.selectText(QStringLiteral("Außenwand"));
    EXPECT_EQ(p.f.window->selectedNode()->text, QStringLiteral("Außenwand"));
    EXPECT_EQ(visibleTexts(p.ui), before);
    EXPECT_EQ(p.f.window->preview().currentMeasureId(), kSpecial);
    // The highlight stays on the measure, not on the category that was clicked.
    EXPECT_EQ(p.f.window->highlightedNode(), highlighted);
}

TEST(MeasurePreview, CustomTextShowsItsPictureAndAMeasureRestoresThePanels)
{
    PreviewFixture p;
    ASSERT_TRUE(p.f.showActive()) << "the panels' places come from the laid-out window";
    p.toBbsr();
    p.select(1);
    // A custom text from customRTFs/index.txt; its picture foerderung.jpg is written by the
    // fixture.
    p.selectText(QStringLiteral("Förderhinweise"));
    EXPECT_EQ(p.ui.EdID->text(), QString());
    EXPECT_EQ(p.ui.EdChoice->text(), QStringLiteral("Vorgehängte hinterlüftete Fassade (VHF)"))
        << "keeps its text";
    EXPECT_EQ(p.f.window->preview().currentMeasureId(), QString());
    EXPECT_FALSE(p.ui.PnlRTF->isHidden());
    // In the place of both picture panels.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The custom-text panel covers exactly the area of both picture panels.
    EXPECT_EQ(p.ui.PnlRTF->geometry(), p.ui.PanelAs->geometry().united(p.ui.PanelSm->geometry()));
    EXPECT_EQ(p.ui.ImRTF->pixmap().size(), QSize(120, 90));
    EXPECT_TRUE(p.ui.ImageAs->isHidden());
    EXPECT_TRUE(p.ui.LblAs->isHidden());
    EXPECT_FALSE(p.ui.LblVorschau->isHidden());
    EXPECT_EQ(p.ui.CbVorschau->count(), 0);
    EXPECT_EQ(p.ui.CbVorschau->palette().color(QPalette::Base), QColor(200, 200, 200));
    EXPECT_FALSE(p.ui.Panel3->isEnabled());
    EXPECT_EQ(p.ui.PCPreview->currentWidget(), p.ui.TabAufbau);
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText(), QString());
    EXPECT_FALSE(p.ui.MemoiSFP->isEnabled());
    EXPECT_TRUE(p.ui.LblSFP->isHidden());
    EXPECT_FALSE(p.ui.BtnISFPSpeichern->isEnabled());

    // Its index entry names "fehlt", a file the fixture never writes, so there is no pixmap and
    // the caption text is shown.
    p.selectText(QStringLiteral("Ohne Bild"));
    EXPECT_TRUE(p.ui.ImRTF->pixmap().isNull());
    EXPECT_EQ(p.ui.PnlRTFCaption->text(), QStringLiteral("Keine Vorschau vorhanden."));

    // Selecting a measure again hides the custom-text panel and restores every panel it had
    // disabled.
    p.select(2);
    EXPECT_TRUE(p.ui.PnlRTF->isHidden());
    EXPECT_FALSE(p.ui.ImageAs->isHidden());
    EXPECT_TRUE(p.ui.Panel3->isEnabled());
    EXPECT_TRUE(p.ui.MemoiSFP->isEnabled());
    EXPECT_NE(p.ui.CbVorschau->palette().color(QPalette::Base), QColor(200, 200, 200));
    EXPECT_FALSE(p.ui.BtnLeft->isEnabled()) << "stays disabled in BBSR";
    EXPECT_FALSE(p.ui.BtnRight->isEnabled());
    EXPECT_EQ(p.ui.EdID->text(), kReduced);
}

TEST(MeasurePreview, UserFolderTextsResetButtonsAndMissingFiles)
{
    PreviewFixture p;
    const QString data = p.f.path("data/");
    // Files in awf1/ucd override the measure's own texts.
    measurefixture::writeRaw(data + "awf1/ucd/Einleitung.txt", "Eigene Einleitung.");
    measurefixture::writeRaw(data + "awf1/ucd/Kurzbeschreibung.txt", "Eigene Kurzbeschreibung.");
    measurefixture::writeRaw(data + "awf1/ucd/ElAsSm.txt", "<li>eigene Schicht</li>");
    // Removing the second iSFP picture leaves ImageSm empty and shows the "no preview" caption.
    QFile::remove(data + "awf1/VorschauISFP2.png");
    p.select(1);
    EXPECT_EQ(p.ui.MemoiSFP->toPlainText(), QStringLiteral("Eigene Kurzbeschreibung."));
    // When user-folder texts exist, both reverse buttons are enabled and both admin saves are
    // disabled.
    EXPECT_TRUE(p.ui.BtnISFPReverseUserChanges->isEnabled());
    EXPECT_TRUE(p.ui.BtnBBSRReverseUserChanges->isEnabled());
    EXPECT_FALSE(p.ui.BtnISFPAdminSpeichern->isEnabled());
    EXPECT_FALSE(p.ui.BtnBBSRAdminSpeichern->isEnabled());
    EXPECT_FALSE(p.ui.ImageAs->pixmap().isNull()) << "pictures come from the measure folder";
    EXPECT_TRUE(p.ui.ImageSm->pixmap().isNull());
    EXPECT_EQ(p.ui.PanelSmCaption->text(), QStringLiteral("Keine Vorschau verfügbar"));

    // Switching to BBSR refills the preview from the user folder; it lacks "TblBk.txt": empty costs.
    p.toBbsr();
    EXPECT_EQ(p.ui.mVorschau->toPlainText(), QStringLiteral("Eigene Einleitung."));
    EXPECT_EQ(p.ui.MemoKonstruktion->toPlainText(), QStringLiteral("1   eigene Schicht"));
    EXPECT_EQ(p.ui.PCPreview->currentWidget(), p.ui.TabTextbloecke) << "one line: the text-block tab";
    // The header row stays; the 8 data rows are blank.
    EXPECT_EQ(gridTexts(*p.ui.SgTabelle, 0).mid(1), QStringList(8, QString()));
    EXPECT_EQ(p.ui.ProfGridVorteil->rowCount(), 0);
    // A missing section file is reported with its path.
    p.ui.CbVorschau->setCurrentIndex(1);
    // ucd has no Konstruktion.txt, so showing that section reports the file with its shown path.
    emit p.ui.CbVorschau->activated(1);
    // Checks the count before indexing, so a missing message fails without reading past the list.
    ASSERT_EQ(p.f.dialogs.messages.size(), 1);
    EXPECT_EQ(p.f.dialogs.messages[0], "Die Vorschau der Datei " +
                                           shownPath(p.f.state.dirs.data + "awf1/ucd/Konstruktion.txt") +
                                           " kann nicht angezeigt werden.");

    // Back in iSFP on page 1: the short description again.
    p.toBbsr();
    // Toggling again brings back the iSFP short description from the user folder.
    EXPECT_EQ(p.ui.MemoiSFP->toPlainText(), QStringLiteral("Eigene Kurzbeschreibung."));
}

TEST(MeasurePreview, MissingBulletIsReportedForEachGrid)
{
    // Without the bullet file; the data stays unencoded.
    PreviewFixture p(false, false);
    p.toBbsr();
    p.select(1);
    // The same message appears once for each of the two grids, pros and cons.
    EXPECT_EQ(p.f.dialogs.messages,
              QStringList(2, QStringLiteral("Die Datei 'Bullet.bmp' konnte nicht geöffnet werden.")));
    // The rows are still filled without the bullet: five pros plus the empty row.
    EXPECT_EQ(gridTexts(*p.ui.ProfGridVorteil, 1).size(), 6);
}

TEST(MeasurePreview, EncodedDataShowsTheSameAndMakesNoWorkingCopies)
{
    std::vector<QStringList> shown;
    // The same scenario runs unencoded and then encoded; the collected texts of both runs must
    // match.
    for (bool encoded : {false, true}) {
        PreviewFixture p(encoded);
        ASSERT_EQ(p.f.state.encodedData, encoded);
        const QString tmp = p.f.path("Tmp/");
        if (encoded) {
            // A read-only leftover in Tmp, present only in the encoded run, to show it is neither
            // displayed nor overwritten.
            measurefixture::writeRaw(tmp + "VorschauISFP1.jpg", "alt");
            QFile::setPermissions(tmp + "VorschauISFP1.jpg", QFile::ReadOwner);
        }
        p.select(1);
        EXPECT_FALSE(p.ui.ImageAs->pixmap().isNull()) << encoded;
        EXPECT_FALSE(p.ui.ImageSm->pixmap().isNull()) << encoded;
        QStringList texts = visibleTexts(p.ui);
        p.toBbsr();
        p.select(2);
        EXPECT_FALSE(p.ui.ImageSm->pixmap().isNull()) << "BMP picture, encoded " << encoded;
        texts += visibleTexts(p.ui);
        shown.push_back(texts);
        if (encoded) {
            // Pictures are read where they are stored: nothing is copied, and a
            // stale file in the shared folder is neither shown nor touched.
            EXPECT_EQ(QDir(tmp).entryList(QDir::Files), QStringList{"VorschauISFP1.jpg"});
        }
        EXPECT_TRUE(p.f.dialogs.messages.isEmpty()) << p.f.dialogs.messages.join('\n').toStdString();
    }
    // The encoded installation shows exactly what the plain one shows, across both text bases.
    EXPECT_EQ(shown[0], shown[1]);
}
