#pragma once

#include "app/appstate.h"
#include "forms/reportcommands.h"
#include "forms/reportfilecommands.h"
#include "forms/reportview.h"

#include <QPersistentModelIndex>
#include <QPoint>
#include <QWidget>
#include <memory>

namespace Ui {
class TFrmMain;
}
class CatalogueFilter;
class CatalogueTree;
struct CatalogueNode;
class DeskSettings;
class MeasurePreview;
class MeasureEditing;
class InstallationRegistry;
class UserDialogs;
class QMenu;
class QModelIndex;
class QTimer;
class QToolButton;

// Where the program was started from: what start-up needs from outside.
struct StartupContext {
    QString programFolder;   // folder of the executable, with trailing separator
    QString workingDir;      // marker files of the developer layout are looked for here
    const InstallationRegistry *registry = nullptr;
    QString firstArgument;   // a report file to open, empty when none
    QString settingsFile;    // the window's remembered settings; empty = the user's settings
};

// The main window: the catalogue on the left, the preview or the report
// view on the right, side by side in a splitter. Handlers keep their form
// names; the work itself is done by the helpers and the layers below, which
// see of the window only the small interfaces they implement here.
class TFrmMain : public QWidget,
                 private ReportViewHost,
                 private ReportCommandsWindow,
                 private ReportFileWindow {
    Q_OBJECT
public:
    TFrmMain(AppState &state, UserDialogs &dialogs, const StartupContext &context, QWidget *parent = nullptr);
    ~TFrmMain() override;

    Ui::TFrmMain *ui() const { return m_ui.get(); }
    CatalogueTree &catalogue() const { return *m_catalogue; }
    AppState &state() const { return m_state; }
    UserDialogs &dialogs() const { return m_dialogs; }
    MeasurePreview &preview() const { return *m_preview; }
    MeasureEditing &editing() const { return *m_editing; }
    ReportCommands &reportCommands() const { return *m_reportCommands; }
    ReportView &reportView() const { return *m_reportView; }
    ReportFileCommands &reportFile() const { return *m_reportFileCommands; }
    CatalogueFilter &catalogueFilter() const { return *m_filter; }

    // Absolute index of the highlighted leaf; -1 when none.
    int highlightedNode() const;
    CatalogueNode *selectedNode() const;
    void selectNode(const CatalogueNode *node);
    void selectAbsoluteIndex(int absoluteIndex);

    // Catalogue operations of the text-base switch.
    void switchTextBase();
    void setCategoryShown(const QString &categoryText, const QString &mode);

    // The text-base switch as every caller makes it: unsaved edits of the
    // shown measure are asked about first, then the catalogue switches and
    // the preview is refilled. False when the caller must stay (the user
    // stayed, or a save failed).
    bool changeTextBase() override;

    // Before anything refills or hides the shown measure's editable controls:
    // asks to save unsaved edits; false when the caller must stay.
    bool confirmDiscardOrSave();

    // The caption of the window: program and version, the report file's
    // name, and "*" while the report or a text has unsaved changes.
    QString titleText() const;

public slots:
    void BtnSFPSwitchClick();
    // In the single view the print preview of the entry; in the report view
    // the entry is added to the report.
    void TreeDblClick();
    void BtnDruckOptionenClick();
    void BtnBerichtsOptionenClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // ReportViewHost, ReportCommandsWindow
    const CatalogueNode *selectedCatalogueNode() const override { return selectedNode(); }
    void previewReportEntry(const TreeItem &entry) override;
    void perspectiveSwitched(bool reportView) override;
    bool reportViewShown() const override;
    QString currentMeasureId() const override;
    ReportRunOptions reportRunOptions() override;
    // ReportFileWindow
    void reportChanged() override;
    void enterReportView() override;

    void FormCreate(const StartupContext &context);
    void TreeChange(const QModelIndex &current);
    bool leaveShownEntry(const QModelIndex &current, const QModelIndex &previous);
    bool TreeKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool dragFromCatalogue(QEvent *event);
    void loadCustomTexts();
    void setUpCostGrid();
    // The panels that share a place (pictures, text panels, report view)
    // are laid over each other; the window opens at its usual size.
    void arrangePanels();
    void restoreWindow();
    void saveWindow();
    void setUpKeys();
    void setUpToolTips();
    void fillRecentMenu();
    void showLayoutLabel();
    // The title bar follows unsaved changes; text edits are looked at once
    // typing pauses.
    void scheduleTitleUpdate();
    void updateTitle();
    // The report asks to be saved before the window closes: false to stay.
    bool confirmReportSaved();

    AppState &m_state;
    UserDialogs &m_dialogs;
    std::unique_ptr<Ui::TFrmMain> m_ui;
    std::unique_ptr<DeskSettings> m_settings;
    CatalogueTree *m_catalogue = nullptr; // owned through the Qt parent
    MeasurePreview *m_preview = nullptr;  // owned through the Qt parent
    MeasureEditing *m_editing = nullptr;  // owned through the Qt parent
    bool m_keepingSelection = false;      // the tree goes back to the entry with unsaved edits
    ReportCommands *m_reportCommands = nullptr; // owned through the Qt parent
    ReportView *m_reportView = nullptr;         // owned through the Qt parent
    QPersistentModelIndex m_highlighted; // the leaf selected last; follows it as the tree changes
    ReportFileCommands *m_reportFileCommands = nullptr; // owned through the Qt parent
    std::unique_ptr<CatalogueFilter> m_filter;
    QToolButton *m_recentButton = nullptr; // owned through the Qt parent
    QMenu *m_recentMenu = nullptr;         // owned through the Qt parent
    QTimer *m_titleTimer = nullptr;        // owned through the Qt parent
    QString m_baseTitle;
    QPoint m_dragStart;                    // where a drag from the catalogue may begin
    // Watched objects, only compared, never reached through (see the destructor).
    const QObject *m_treeViewport = nullptr;
    const QObject *m_search = nullptr;
};
