#pragma once

#include "app/appstate.h"

#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>

namespace Ui {
class TFrmMain;
}
class CatalogueTree;
struct CatalogueNode;
class MeasurePreview;
class MeasureEditing;
class ReportCommands;
class ReportView;
class ReportFileCommands;
class InstallationRegistry;
class UserDialogs;
class QModelIndex;

// Where the program was started from: what start-up needs from outside.
struct StartupContext {
    QString programFolder;   // folder of the executable, with trailing separator
    QString workingDir;      // marker files of the developer layout are looked for here
    const InstallationRegistry *registry = nullptr;
    QString firstArgument;   // a report file to open, empty when none
};

// The main window: the catalogue on the left, the preview or the report
// view on the right. Handlers keep their form names; the work itself is done
// by the layers below.
class TFrmMain : public QWidget {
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
    // the preview is refilled. False when the caller must stay (a save failed).
    bool changeTextBase();

    // Before anything refills or hides the shown measure's editable controls:
    // asks to save unsaved edits; false when the caller must stay (a save failed).
    bool confirmDiscardOrSave();

public slots:
    void BtnSFPSwitchClick();
    void TreeDblClick();
    void BtnDruckOptionenClick();
    void BtnBerichtsOptionenClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const StartupContext &context);
    void TreeChange(const QModelIndex &current);
    bool leaveShownEntry(const QModelIndex &current, const QModelIndex &previous);
    bool TreeKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void loadCustomTexts();
    void setUpCostGrid();
    void fixWindowGeometry();

    AppState &m_state;
    UserDialogs &m_dialogs;
    std::unique_ptr<Ui::TFrmMain> m_ui;
    CatalogueTree *m_catalogue = nullptr; // owned through the Qt parent
    MeasurePreview *m_preview = nullptr;  // owned through the Qt parent
    MeasureEditing *m_editing = nullptr;  // owned through the Qt parent
    bool m_keepingSelection = false;      // the tree goes back to the entry with unsaved edits
    ReportCommands *m_reportCommands = nullptr; // owned through the Qt parent
    ReportView *m_reportView = nullptr;         // owned through the Qt parent
    QPersistentModelIndex m_highlighted; // the leaf selected last; follows it as the tree changes
    ReportFileCommands *m_reportFileCommands = nullptr; // owned through the Qt parent
};
