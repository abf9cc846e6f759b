#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace Ui {
class TFrmMain;
}
struct AppState;
class CatalogueTree;
struct CatalogueNode;
class MyTree;
class ReportComposer;
class TreeItem;
class UserDialogs;
class QStandardItem;
class QStandardItemModel;
class QModelIndex;
class QDropEvent;

// What the report view needs of the main window besides its controls.
class ReportViewHost {
public:
    virtual ~ReportViewHost() = default;
    // The node selected in the catalogue tree; nullptr when none.
    virtual const CatalogueNode *selectedCatalogueNode() const = 0;
    // The print preview of one report entry.
    virtual void previewReportEntry(const TreeItem &entry) = 0;
    // The perspective was switched; the window adjusts what is its own.
    virtual void perspectiveSwitched(bool reportView) = 0;
};

// The report view of the main window: the switch between the single view
// and the report view, the add, remove and move commands (buttons, keys,
// double-click and dragging from the catalogue), the report tree control
// with its double-click, in-place renaming and drag and drop, the entry
// count, and undoing the last changes. The composing itself is
// ReportComposer's.
class ReportView : public QObject {
    Q_OBJECT
public:
    // MIME type of a catalogue entry dragged into the report tree: the
    // catalogue node's absolute index.
    static const char *const kCatalogueDragType;
    // How many changes Ctrl+Z can take back.
    static constexpr int kUndoDepth = 50;

    ReportView(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue,
               MyTree &root, ReportViewHost &window, QObject *parent = nullptr);
    ~ReportView() override;

    ReportComposer &composer() const { return *m_composer; }
    bool isShown() const;

    void switchPerspective();
    // Rebuilds the tree control from the report tree, fully expanded, and
    // shows the entry count.
    void refreshReportView();

    void BtnSwitchClick();
    // Adds the node selected in the catalogue ("Hinzufügen", double-click
    // and Enter in the catalogue while the report view is shown).
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnUpClick();
    void BtnDownClick();
    void TreeReportDblClick();
    // Takes back the last change to the report (add, remove, move, rename);
    // false when there is none.
    bool undo();
    bool canUndo() const { return !m_undo.empty(); }
    // A report replaced as a whole (loaded) cannot be taken back step by step.
    void forgetUndo();

signals:
    // The report tree changed (or was rebuilt).
    void reportChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One step back: the tree as it was, or a row's caption before renaming.
    struct UndoStep {
        std::unique_ptr<MyTree> tree;
        int reportTextBase = -1;
        int renamedPosition = -1;
        QString caption;
    };

    // Runs a change of the report tree; it can be undone when it changed something.
    template <typename Fn>
    void change(Fn &&work);
    void pushUndo(UndoStep step);
    void addCatalogueNode(const CatalogueNode *node);
    // The report-tree position of the selected row; -1 without a selection.
    int selectedPosition() const;
    int positionAt(const QModelIndex &index) const;
    QModelIndex rowAtPosition(int position) const;
    void selectPosition(int position);
    void rowRenamed(QStandardItem *item);
    // Whether a row dragged from source may be dropped on target: siblings only.
    bool mayDrop(const QModelIndex &source, const QModelIndex &target) const;
    bool isOwnDrag(const QDropEvent *event) const;
    bool isCatalogueDrag(const QDropEvent *event) const;
    bool handleDrop(QDropEvent *event, bool dropping);

    Ui::TFrmMain &m_ui;
    AppState &m_state;
    UserDialogs &m_dialogs;
    const CatalogueTree &m_catalogue;
    MyTree &m_root;
    ReportViewHost &m_window;
    std::unique_ptr<ReportComposer> m_composer;
    QStandardItemModel *m_model = nullptr; // owned through the Qt parent
    std::vector<UndoStep> m_undo;
    bool m_rebuilding = false; // rows change because the view is rebuilt, not renamed
    // Only compared with the watched object, never reached through: the
    // filter sees the viewport's last events while the form is taken down.
    const QObject *m_treeViewport = nullptr;
    const QObject *m_tree = nullptr;
};
