#pragma once

#include "app/userdialogs.h"
#include "catalogue/textblockwriters.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

namespace Ui {
class TFrmMain;
}
struct AppState;
class MeasurePreview;
class UserDialogs;

// Editing the texts of the selected measure where the preview shows them: the
// two iSFP pages of MemoiSFP, and in the BBSR text base the construction list,
// the section text, the pros and cons and the costs. Saves go into the
// measure's user folder (administrators may save into the delivered data),
// a reset sets the user folder aside. Connects itself to the buttons.
class MeasureEditing : public QObject {
    Q_OBJECT
public:
    MeasureEditing(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs, MeasurePreview &preview,
                   QObject *parent = nullptr);

    void BtnRightClick();
    void BtnLeftClick();
    void BtnISFPSpeichernClick();
    void BtnBBSRUserSpeichernClick();
    void BtnISFPReverseUserChangesClick();
    void BtnBBSRReverseUserChangesClick();
    void BtnISFPAdminSpeichernClick();
    void BtnBBSRAdminSpeichernClick();

    // MemoiSFP differs from the stored text block of the current iSFP page.
    bool isIsfpPageChanged() const;
    // Before paging: asks to save an edited iSFP page (Ja saves it). false
    // when the user stays (Escape, close box) or the save failed: the edit
    // stays on screen and the page does not change.
    bool askToSaveIsfpPage();

    // Write the current iSFP page / the active preview page; true when written.
    bool saveIsfpPage(SaveTarget target);
    bool savePreviewPage(SaveTarget target);

    // Any editable control of the shown measure holds an unsaved change.
    bool hasUnsavedChanges() const;
    // Before the shown measure's controls are refilled or closed (another
    // measure or custom text, text base, perspective, window): asks
    // "Möchten Sie Ihre Änderungen speichern?" when something is unsaved.
    // Ja saves every changed control into the user folder; Nein drops the
    // edits. true when the caller may go on; false when the user stays
    // (Escape, close box) or a save failed.
    bool confirmDiscardOrSave();

    // The time a reset names its backup after (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    enum Part { IsfpPage, ConstructionList, Section, ProsCons, Costs };

    SaveAnswer askToSaveEdits();
    bool measureSelected() const;
    // As measureSelected, telling the user "Bitte zuerst eine Maßnahme auswählen!" when not.
    bool checkMeasureSelected();
    QString key() const;
    QList<Part> unsavedParts() const;
    // The current iSFP page as its file holds it (report form), silently.
    QString storedIsfpPage() const;
    bool savePart(Part part, SaveTarget target);
    void markSaved(Part part);
    // The user folder exists (created and filled when missing); the button
    // states follow it. false when it could not be made.
    bool prepareUserSave();
    // Both reset buttons enabled and both administrator buttons disabled, or the reverse.
    void showUserFolderInUse(bool inUse);
    void showIsfpPage(int page);
    // Paging: asks about an edited page, moves from page "from" to "to".
    void turnIsfpPage(int from, int to);
    void takeGridBaselines();

    Ui::TFrmMain &m_ui;
    AppState &m_state;
    UserDialogs &m_dialogs;
    MeasurePreview &m_preview;
    // Grid contents as last filled from disk or saved.
    QStringList m_prosBaseline;
    QStringList m_consBaseline;
    QStringList m_costsBaseline;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};
