#pragma once

#include <QObject>
#include <memory>

class TFrmMain;
class ReportComposer;
class QStandardItemModel;
class QModelIndex;
class QDropEvent;

// The report view of the main window: the switch between the single view
// and the report view, the add, remove and move buttons, the report tree
// control with its double-click, in-place renaming and drag and drop, and
// the entry count. The composing itself is ReportComposer's.
class ReportView : public QObject {
    Q_OBJECT
public:
    explicit ReportView(TFrmMain &window);
    ~ReportView() override;

    ReportComposer &composer() const { return *m_composer; }
    bool isShown() const;

    void switchPerspective();
    // Rebuilds the tree control from the report tree, fully expanded, and
    // shows the entry count.
    void refreshReportView();

    void BtnSwitchClick();
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnUpClick();
    void BtnDownClick();
    void TreeReportDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The report-tree position of the selected row; -1 without a selection.
    int selectedPosition() const;
    int positionAt(const QModelIndex &index) const;
    // Whether a row dragged from source may be dropped on target: siblings only.
    bool mayDrop(const QModelIndex &source, const QModelIndex &target) const;
    bool isOwnDrag(const QDropEvent *event) const;
    bool handleDrop(QDropEvent *event, bool dropping);

    TFrmMain &m_window;
    std::unique_ptr<ReportComposer> m_composer;
    QStandardItemModel *m_model = nullptr; // owned through the Qt parent
    // The report tree's viewport, whose drags the filter decides. Kept
    // here: the filter still sees the events of the window's widgets being
    // destroyed, when the window can no longer be asked for them.
    const QObject *m_viewport = nullptr;
};
