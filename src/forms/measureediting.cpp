/*
 * Edits and saves the texts of the selected measure in the main window's controls, with
 * MeasurePreview filling those controls and supplying the measure's id, key and shown section.
 * Every edit area is a Part: savePart writes one part through the text-block writers and markSaved
 * records it as unchanged. Change tracking differs per part: the iSFP memo is compared with its
 * file each time, the two memos use their documents' modified flags, and the grids are compared
 * with baselines that takeGridBaselines retakes whenever the preview refills the BBSR content.
 * unsavedParts, askToSaveEdits and savePart together back both the paging question and
 * confirmDiscardOrSave, which decides whether the caller may go on.
 */
#include "forms/measureediting.h"

#include "app/appstate.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "catalogue/costtable.h"
#include "catalogue/measurefolder.h"
#include "catalogue/textblockreader.h"
#include "catalogue/userfolder.h"
#include "forms/handlerguard.h"
#include "forms/measurepreview.h"
#include "forms/previewfill.h"
#include "forms/prosconsgrid.h"
#include "ui_tfrmmain.h"

namespace {

QString isfpCaption(int page)
{
    // Page 2 gives "ZuBeachten"; every other page number gives "Kurzbeschreibung".
    return page == 2 ? QStringLiteral("ZuBeachten") : QStringLiteral("Kurzbeschreibung");
}

// The memo's text with CR LF line ends. The raw text keeps what the user
// sees (toPlainText would turn no-break spaces into blanks).
QString memoText(const QTextDocument &document)
{
    QString text = document.toRawText();
    // The separators are turned into "\n" before "\n" becomes "\r\n", so every line end comes out
    // the same: "a", ParagraphSeparator, "b" gives "a\r\nb".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString cellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    // A cell without an item reads as empty, so an untouched cell and one cleared by the user
    // compare equal.
    return item ? item->text() : QString();
}

QStringList columnTexts(const QTableWidget &grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << cellText(grid, r, column);
    return texts;
}

// The size comes from the cost-table constants, not from the grid: cells beyond the grid read as
// empty and rows beyond kCostTableRows are not read.
QList<QStringList> costRows(const QTableWidget &grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < kCostTableRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCostTableCells; ++c)
            cells << cellText(grid, r, c);
        rows << cells;
    }
    return rows;
}

// One flat list lets the whole cost grid be compared with its baseline in a single comparison.
QStringList flattened(const QList<QStringList> &rows)
{
    QStringList all;
    for (const QStringList &row : rows)
        all += row;
    return all;
}

// A pros-and-cons grid ends with an empty row for a new entry; once the user
// fills it, another one follows, so that several entries can be added.
void keepSpareRow(ProsConsGrid &grid, const QTableWidgetItem &item)
{
    // Only text in column 1 of the last row counts, and only when something is left after
    // trimControl; other edits leave the row count as it is.
    if (item.column() != 1 || item.row() != grid.rowCount() - 1 || trimControl(item.text()).isEmpty())
        return;
    grid.setRowCount(grid.rowCount() + 1);
    grid.fitRowsToContent();
}

} // namespace

MeasureEditing::MeasureEditing(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs,
                               MeasurePreview &preview, QObject *parent)
    : QObject(parent), m_ui(ui), m_state(state), m_dialogs(dialogs), m_preview(preview)
{
    // Every button handler runs inside guarded, so an error ends that command with a message
    // instead of reaching Qt's event loop.
    const auto on = [this](QPushButton *button, void (MeasureEditing::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded(m_dialogs, [&] { (this->*handler)(); }); });
    };
    on(ui.BtnRight, &MeasureEditing::BtnRightClick);
    on(ui.BtnLeft, &MeasureEditing::BtnLeftClick);
    on(ui.BtnISFPSpeichern, &MeasureEditing::BtnISFPSpeichernClick);
    on(ui.BtnBBSRUserSpeichern, &MeasureEditing::BtnBBSRUserSpeichernClick);
    on(ui.BtnISFPReverseUserChanges, &MeasureEditing::BtnISFPReverseUserChangesClick);
    on(ui.BtnBBSRReverseUserChanges, &MeasureEditing::BtnBBSRReverseUserChangesClick);
    on(ui.BtnISFPAdminSpeichern, &MeasureEditing::BtnISFPAdminSpeichernClick);
    on(ui.BtnBBSRAdminSpeichern, &MeasureEditing::BtnBBSRAdminSpeichernClick);
    for (ProsConsGrid *grid : {ui.ProfGridVorteil, ui.ProfGridNachteil})
        connect(grid, &QTableWidget::itemChanged, this,
                [grid](QTableWidgetItem *item) { keepSpareRow(*grid, *item); });
    // The baselines are retaken whenever the preview refills the BBSR controls, so freshly loaded
    // content counts as unchanged; the call below covers the state at construction.
    connect(&preview, &MeasurePreview::bbsrContentShown, this, &MeasureEditing::takeGridBaselines);
    takeGridBaselines();
}

bool MeasureEditing::measureSelected() const
{
    return !m_preview.currentMeasureId().isEmpty();
}

bool MeasureEditing::checkMeasureSelected()
{
    if (!measureSelected())
        m_dialogs.information(QStringLiteral("Bitte zuerst eine Maßnahme auswählen!"));
    // The second call returns the same answer as the first, since showing a message does not
    // change the preview's measure id.
    return measureSelected();
}

QString MeasureEditing::key() const
{
    return m_preview.currentMeasureKey();
}

void MeasureEditing::takeGridBaselines()
{
    m_prosBaseline = columnTexts(*m_ui.ProfGridVorteil, 1);
    m_consBaseline = columnTexts(*m_ui.ProfGridNachteil, 1);
    m_costsBaseline = flattened(costRows(*m_ui.SgTabelle));
}

// ---- iSFP pages -------------------------------------------------------------

QString MeasureEditing::storedIsfpPage() const
{
    // A caption without a file name for this measure gives an empty text.
    const QString name = m_state.textBlocks.fileNameOf(isfpCaption(m_state.isfpPage));
    if (name.isEmpty())
        return {};
    // A page without a stored text counts as empty; its message came when it was shown.
    return tryReadTextBlock(m_state, textFolderOf(m_state, key()) + m_state.storedName(name),
                            TextBlockForm::Report)
        .value_or(QString());
}

bool MeasureEditing::isIsfpPageChanged() const
{
    // Without a measure nothing counts as changed; otherwise the trimmed memo is compared with the
    // file on every call, as there is no baseline for this part.
    return measureSelected() && trimControl(memoText(*m_ui.MemoiSFP->document())) != storedIsfpPage();
}

SaveAnswer MeasureEditing::askToSaveEdits()
{
    // Ja is the default: Enter keeps the work. Escape and the close box
    // leave everything as it is, the edit included.
    return m_dialogs.askToSave(QStringLiteral("Möchten Sie Ihre Änderungen speichern?"),
                               QStringLiteral("Sind Sie sicher?"), false);
}

bool MeasureEditing::askToSaveIsfpPage()
{
    if (!isIsfpPageChanged())
        return true;
    switch (askToSaveEdits()) {
    case SaveAnswer::Stay:
        return false;
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Save:
        break;
    }
    // Ja first makes sure the user folder exists, then writes; false if either step fails, and the
    // page then stays.
    return prepareUserSave() && saveIsfpPage(SaveTarget::User);
}

void MeasureEditing::showIsfpPage(int page)
{
    m_state.isfpPage = page;
    // Page 2 enables only BtnLeft and page 1 only BtnRight.
    m_ui.LblSFP->setText(page == 2 ? QStringLiteral("Zu beachten (2/2)")
                                   : QStringLiteral("Kurzbeschreibung (1/2)"));
    m_preview.showTextBlock(isfpCaption(page));
    m_ui.BtnLeft->setEnabled(page == 2);
    m_ui.BtnRight->setEnabled(page == 1);
}

void MeasureEditing::turnIsfpPage(int from, int to)
{
    if (!askToSaveIsfpPage())
        return;
    // The page turns only when the current page is "from", so BtnRight on page 2 leaves the page
    // where it is.
    if (m_state.isfpPage == from)
        showIsfpPage(to);
    // Also on the last page: the section memo is refreshed either way.
    m_preview.showTextBlock(m_ui.CbVorschau->currentText());
}

void MeasureEditing::BtnRightClick()
{
    turnIsfpPage(1, 2);
}

void MeasureEditing::BtnLeftClick()
{
    turnIsfpPage(2, 1);
}

bool MeasureEditing::saveIsfpPage(SaveTarget target)
{
    return checkMeasureSelected() && savePart(IsfpPage, target);
}

// ---- BBSR preview pages -----------------------------------------------------

bool MeasureEditing::savePreviewPage(SaveTarget target)
{
    if (!checkMeasureSelected())
        return false;
    // The entries follow PCPreview's tab order; a tab index of -1 or of 4 and above writes nothing
    // and gives false.
    const Part pages[] = {ConstructionList, Section, ProsCons, Costs};
    const int page = m_ui.PCPreview->currentIndex();
    return page >= 0 && page < 4 && savePart(pages[page], target);
}

bool MeasureEditing::savePart(Part part, SaveTarget target)
{
    const QString k = key();
    bool written = false;
    switch (part) {
    case IsfpPage:
        written = writeIsfpPage(m_state, k, m_state.isfpPage, memoText(*m_ui.MemoiSFP->document()), target,
                                m_dialogs);
        break;
    case ConstructionList:
        written = writeConstructionList(m_state, memoText(*m_ui.MemoKonstruktion->document()), k, target,
                                        m_dialogs);
        break;
    case Section:
        // The caption of the text the memo holds, which the choice may no longer show.
        written = writeSectionBlock(m_state, k, m_preview.shownSection(),
                                    memoText(*m_ui.mVorschau->document()), target, m_dialogs);
        break;
    case ProsCons:
        written = writeProsCons(m_state, k, columnTexts(*m_ui.ProfGridVorteil, 1),
                                columnTexts(*m_ui.ProfGridNachteil, 1), target, m_dialogs);
        break;
    case Costs: {
        const QList<QStringList> rows = costRows(*m_ui.SgTabelle);
        written = writeCostTable(m_state, k, rows, target, m_dialogs);
        // After a successful write the grid is refilled from disk; after a refused one
        // costRowsForSaving is asked which cell was at fault, and errorRow -1 means it names none.
        if (written) // the worked-out sum and the order of the lines, as saved
            showCostTable(*m_ui.SgTabelle, m_state, k);
        else if (const CostRowsForSaving refused = costRowsForSaving(rows); refused.errorRow >= 0)
            m_ui.SgTabelle->setCurrentCell(refused.errorRow, refused.errorColumn);
        break;
    }
    }
    // Only a part that was really written gets its new baseline, so a failed part is still
    // reported as unsaved.
    if (written)
        markSaved(part);
    return written;
}

void MeasureEditing::markSaved(Part part)
{
    switch (part) {
    case IsfpPage:
        break; // compared with the file itself
    case ConstructionList:
        m_ui.MemoKonstruktion->document()->setModified(false);
        break;
    case Section:
        m_ui.mVorschau->document()->setModified(false);
        break;
    case ProsCons:
        m_prosBaseline = columnTexts(*m_ui.ProfGridVorteil, 1);
        m_consBaseline = columnTexts(*m_ui.ProfGridNachteil, 1);
        break;
    case Costs:
        m_costsBaseline = flattened(costRows(*m_ui.SgTabelle));
        break;
    }
}

// ---- Save, reset, administrator ----------------------------------------------

bool MeasureEditing::prepareUserSave()
{
    // ensureUserFolder gets the key, so the folder is the current measure's.
    if (!ensureUserFolder(m_state, key(), m_dialogs))
        return false;
    showUserFolderInUse(true);
    return true;
}

void MeasureEditing::showUserFolderInUse(bool inUse)
{
    m_ui.BtnISFPReverseUserChanges->setEnabled(inUse);
    m_ui.BtnBBSRReverseUserChanges->setEnabled(inUse);
    m_ui.BtnISFPAdminSpeichern->setEnabled(!inUse);
    m_ui.BtnBBSRAdminSpeichern->setEnabled(!inUse);
}

void MeasureEditing::BtnISFPSpeichernClick()
{
    if (checkMeasureSelected() && prepareUserSave())
        saveIsfpPage(SaveTarget::User);
}

void MeasureEditing::BtnBBSRUserSpeichernClick()
{
    if (checkMeasureSelected() && prepareUserSave())
        savePreviewPage(SaveTarget::User);
}

void MeasureEditing::BtnISFPAdminSpeichernClick()
{
    // Outside administrator mode the click does nothing at all.
    if (m_state.adminMode)
        saveIsfpPage(SaveTarget::Administrator);
}

void MeasureEditing::BtnBBSRAdminSpeichernClick()
{
    if (m_state.adminMode)
        savePreviewPage(SaveTarget::Administrator);
}

void MeasureEditing::BtnISFPReverseUserChangesClick()
{
    // Without a measure resetUserChanges gets an empty key; the clock supplies the time its backup
    // is named after.
    resetUserChanges(m_state, measureSelected() ? key() : QString(), m_dialogs, m_clock());
    // Without a measure (a custom text is shown) there is no page to show.
    if (measureSelected())
        showIsfpPage(1);
    // Whatever the answer: the buttons read as if the folder were gone.
    showUserFolderInUse(false);
}

void MeasureEditing::BtnBBSRReverseUserChangesClick()
{
    resetUserChanges(m_state, measureSelected() ? key() : QString(), m_dialogs, m_clock());
    if (measureSelected())
        m_preview.showBbsrContent(key());
    showUserFolderInUse(false);
}

// ---- Unsaved changes ----------------------------------------------------------

QList<MeasureEditing::Part> MeasureEditing::unsavedParts() const
{
    QList<Part> parts;
    if (!measureSelected())
        return parts;
    // Each text base refills only its own controls; the other's are stale and hidden.
    if (m_state.activeTextBase == Isfp) {
        if (isIsfpPageChanged())
            parts << IsfpPage;
        return parts;
    }
    if (m_ui.MemoKonstruktion->document()->isModified())
        parts << ConstructionList;
    // A section edit counts only while a section text is shown, since saving it writes under that
    // caption.
    if (m_ui.mVorschau->document()->isModified() && !m_preview.shownSection().isEmpty())
        parts << Section;
    if (columnTexts(*m_ui.ProfGridVorteil, 1) != m_prosBaseline ||
        columnTexts(*m_ui.ProfGridNachteil, 1) != m_consBaseline)
        parts << ProsCons;
    if (flattened(costRows(*m_ui.SgTabelle)) != m_costsBaseline)
        parts << Costs;
    return parts;
}

bool MeasureEditing::hasUnsavedChanges() const
{
    return !unsavedParts().isEmpty();
}

bool MeasureEditing::confirmDiscardOrSave()
{
    const QList<Part> parts = unsavedParts();
    if (parts.isEmpty())
        return true;
    const SaveAnswer answer = askToSaveEdits();
    if (answer == SaveAnswer::Stay)
        return false;
    if (answer == SaveAnswer::Discard) {
        // Dropped: the controls count as unchanged, so no later step asks again.
        if (parts.contains(IsfpPage))
            setMemoText(*m_ui.MemoiSFP, storedIsfpPage());
        for (Part part : parts)
            markSaved(part);
        return true;
    }
    if (!prepareUserSave())
        return false;
    bool allWritten = true;
    for (Part part : parts)
        allWritten = savePart(part, SaveTarget::User) && allWritten;
    return allWritten;
}
