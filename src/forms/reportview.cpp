/*
 * Shows the report tree in a QStandardItemModel and runs the report view's commands: perspective
 * switch, add, remove, move, rename, undo and drag and drop. Structural changes never start in the
 * model. Each command changes the report tree through the ReportComposer, and then
 * refreshReportView rebuilds every row, giving each row its preorder position so the node can be
 * found again. change wraps each tree edit and pushes a copy of the previous tree onto a bounded
 * undo stack when the tree or the report text base differs; a rename pushes a caption-only step
 * instead. An event filter on the viewport decides drags and drops, and one on the tree maps
 * Delete to removal.
 */
#include "forms/reportview.h"

#include "app/appstate.h"
#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "forms/handlerguard.h"
#include "forms/mnemonic.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardItemModel>

namespace {

const QString kToReportView = QStringLiteral("Umschalten zur Berichtsansicht");
const QString kToSingleView = QStringLiteral("Umschalten zur Einzelansicht   ");
const QString kReportPerspective = QStringLiteral(" Aktuelle Perspektive: Berichtsansicht ");
const QString kSinglePerspective = QStringLiteral(" Aktuelle Perspektive: Einzelansicht ");

// Each row remembers the report-tree position of its node; a rebuild after
// every change keeps it true.
constexpr int PositionRole = Qt::UserRole + 1;
// The caption a row showed last, so that a renaming can be taken back.
constexpr int ShownCaptionRole = Qt::UserRole + 2;

void addRows(QStandardItem *row, const MyTree &group, int &position)
{
    for (const TreeItem *child : group.childrenCopy()) {
        // Preorder numbering below the root row, which has 0. Example: group A gets 1, A's only
        // child 2, and A's next sibling 3. positionOf and nodeAtPosition must count the same way.
        auto *item = new QStandardItem(child->caption());
        item->setData(++position, PositionRole);
        item->setData(child->caption(), ShownCaptionRole);
        item->setDropEnabled(true);
        row->appendRow(item);
        if (isGroup(child))
            addRows(item, *static_cast<const MyTree *>(child), position);
    }
}

// The position of node below group (counting group as counter), or -1.
int positionOf(const MyTree &group, const TreeItem *node, int &counter)
{
    // counter is shared through the recursion, so counting continues into nested groups exactly as
    // in addRows. Example: the sibling after a group with one child is reached at 3.
    for (const TreeItem *child : group.childrenCopy()) {
        ++counter;
        if (child == node)
            return counter;
        if (isGroup(child)) {
            if (const int p = positionOf(*static_cast<const MyTree *>(child), node, counter); p >= 0)
                return p;
        }
    }
    return -1;
}

} // namespace

// Catalogue drags carry this format, and its data is the catalogue node index read back with
// toInt.
const char *const ReportView::kCatalogueDragType = "application/x-brixtal-catalogue-node";

ReportView::ReportView(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue,
                       MyTree &root, ReportViewHost &window, QObject *parent)
    : QObject(parent), m_ui(ui), m_state(state), m_dialogs(dialogs), m_catalogue(catalogue), m_root(root),
      m_window(window), m_composer(std::make_unique<ReportComposer>(state, catalogue, root)),
      m_model(new QStandardItemModel(this))
{
    QTreeView *tree = ui.TreeReport;
    tree->setModel(m_model);
    // A double-click previews the entry; renaming starts on a click into the
    // selected row or with F2, as in the file manager.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setDefaultDropAction(Qt::MoveAction);
    tree->setDropIndicatorShown(true);
    tree->viewport()->setAcceptDrops(true); // drops reach the filter below, which decides
    tree->viewport()->installEventFilter(this);
    // The filter on the tree itself catches the Delete key; the filter on the viewport handles
    // drags.
    tree->installEventFilter(this);
    m_treeViewport = tree->viewport();
    m_tree = tree;

    connect(ui.BtnSwitch, &QPushButton::clicked, this, &ReportView::BtnSwitchClick);
    connect(ui.BtnAdd, &QPushButton::clicked, this, &ReportView::BtnAddClick);
    connect(ui.BtnRemove, &QPushButton::clicked, this, &ReportView::BtnRemoveClick);
    connect(ui.BtnUp, &QPushButton::clicked, this, &ReportView::BtnUpClick);
    connect(ui.BitBtn4, &QPushButton::clicked, this, &ReportView::BtnDownClick);
    connect(tree, &QAbstractItemView::doubleClicked, this, &ReportView::TreeReportDblClick);
    connect(m_model, &QStandardItemModel::itemChanged, this, &ReportView::rowRenamed);
    refreshReportView();
}

ReportView::~ReportView() = default;

bool ReportView::isShown() const
{
    // The view's state lives in the switch button's caption: any caption other than kToReportView
    // counts as shown.
    return caption(m_ui.BtnSwitch) != kToReportView;
}

void ReportView::switchPerspective()
{
    Ui::TFrmMain &ui = m_ui;
    if (!isShown()) {
        // When the report view is not allowed, the message is shown and nothing switches.
        if (!reportViewAllowed(m_state)) {
            m_dialogs.information(otherTextBaseMessage());
            return;
        }
        setCaption(ui.BtnSwitch, kToSingleView);
        ui.GBAction->setTitle(kReportPerspective);
        ui.PnlBericht->show();
        ui.PnlBerichtNavi->show();
        ui.PnlBericht->raise();
        ui.pnliSFP->hide();
        ui.BtnSFPSwitch->setEnabled(false);
        ui.BtnSave->setEnabled(true);
    } else {
        setCaption(ui.BtnSwitch, kToReportView);
        ui.GBAction->setTitle(kSinglePerspective);
        ui.PnlBericht->hide();
        ui.PnlBerichtNavi->hide();
        // The iSFP panel comes back only when the active text base is Isfp.
        ui.pnliSFP->setVisible(m_state.activeTextBase == Isfp);
        ui.BtnSFPSwitch->setEnabled(true);
        ui.BtnSave->setEnabled(false);
    }
    // The host learns the new state after either branch.
    m_window.perspectiveSwitched(isShown());
}

void ReportView::refreshReportView()
{
    // Set while rows are built, so that itemChanged from the model is not taken as a renaming.
    m_rebuilding = true;
    m_model->clear();
    auto *rootRow = new QStandardItem(m_root.caption());
    rootRow->setData(0, PositionRole);
    rootRow->setData(m_root.caption(), ShownCaptionRole);
    int position = 0;
    addRows(rootRow, m_root, position);
    m_model->appendRow(rootRow);
    // Rows move only through the report tree; the model never moves them itself.
    m_model->invisibleRootItem()->setDropEnabled(false);
    m_rebuilding = false;
    // clear drops the expansion state, so every rebuild expands all rows again.
    m_ui.TreeReport->expandAll();
    m_ui.LblEntries->setText(QString::number(m_composer->leafCount()));
    // Renamed rows are rebuilt from the tree: their renaming cannot be taken back any more.
    std::erase_if(m_undo, [](const UndoStep &step) { return !step.tree; });
    emit reportChanged();
}

template <typename Fn>
void ReportView::change(Fn &&work)
{
    // Whatever the work did before an error is kept, shown, and can be undone.
    struct Record {
        ReportView &view;
        UndoStep before;
        ~Record()
        {
            // This runs after work, also when work throws. A step is pushed only if the tree or
            // the report text base differs, so a command that changed nothing leaves no undo step.
            if (!sameTree(*before.tree, view.m_root) || before.reportTextBase != view.m_state.reportTextBase)
                view.pushUndo(std::move(before));
        }
    } record{*this, {copyTree(m_root), m_state.reportTextBase, -1, {}}};
    work();
}

void ReportView::pushUndo(UndoStep step)
{
    m_undo.push_back(std::move(step));
    // The oldest step is dropped, so at most kUndoDepth steps are kept.
    if (m_undo.size() > size_t(kUndoDepth))
        m_undo.erase(m_undo.begin());
}

void ReportView::forgetUndo()
{
    m_undo.clear();
}

bool ReportView::undo()
{
    if (m_undo.empty())
        return false;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    // A rename step has no tree. It restores the old caption on the row at the remembered
    // position, with m_rebuilding set so rowRenamed pushes nothing. If that row is gone, the step
    // is still used up and true is returned.
    if (!step.tree) {
        const QModelIndex row = rowAtPosition(step.renamedPosition);
        m_rebuilding = true;
        if (row.isValid()) {
            m_model->setData(row, step.caption);
            m_model->setData(row, step.caption, ShownCaptionRole);
        }
        m_rebuilding = false;
        m_ui.TreeReport->setCurrentIndex(row);
        return true;
    }
    // The children are moved from the copy into the live root, keeping their order, so the root
    // object others refer to stays the same. The rebuild afterwards also discards any rename
    // steps.
    m_root.clearChildren();
    while (step.tree->childCount() > 0)
        m_root.append(step.tree->eraseAt(0));
    m_state.reportTextBase = step.reportTextBase;
    refreshReportView();
    return true;
}

void ReportView::rowRenamed(QStandardItem *item)
{
    if (m_rebuilding || !item)
        return;
    const QString before = item->data(ShownCaptionRole).toString();
    // itemChanged fires for any role, including the ShownCaptionRole update below; an unchanged
    // text means no renaming happened.
    if (before == item->text())
        return;
    m_rebuilding = true;
    item->setData(item->text(), ShownCaptionRole);
    m_rebuilding = false;
    // Only the row changes here; the report tree keeps its caption.
    pushUndo({nullptr, m_state.reportTextBase, item->data(PositionRole).toInt(), before});
    emit reportChanged();
}

int ReportView::positionAt(const QModelIndex &index) const
{
    return index.isValid() ? index.data(PositionRole).toInt() : -1;
}

QModelIndex ReportView::rowAtPosition(int position) const
{
    // Searches all rows from the first top-level row and returns the first hit, or an invalid
    // index when no row has that position.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), PositionRole, position, 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
    return hits.value(0);
}

void ReportView::selectPosition(int position)
{
    if (const QModelIndex row = rowAtPosition(position); row.isValid())
        m_ui.TreeReport->setCurrentIndex(row);
}

int ReportView::selectedPosition() const
{
    const QTreeView *tree = m_ui.TreeReport;
    // Without a selection the result is -1, even if the view still has a current index.
    if (!tree->selectionModel()->hasSelection())
        return -1;
    return positionAt(tree->currentIndex());
}

void ReportView::BtnSwitchClick()
{
    guarded(m_dialogs, [&] { switchPerspective(); });
}

void ReportView::addCatalogueNode(const CatalogueNode *node)
{
    guarded(m_dialogs, [&] {
        // Whatever was added before an error stays and is shown.
        struct Refresh {
            ReportView &view;
            bool added = false;
            ~Refresh()
            {
                if (added)
                    view.refreshReportView();
            }
        } refresh{*this};
        // Refresh is declared before change runs, so the undo step is recorded first and the
        // rebuild follows, also when addSelection throws. A null node causes no rebuild.
        refresh.added = node != nullptr;
        change([&] { m_composer->addSelection(node, m_dialogs); });
    });
}

void ReportView::BtnAddClick()
{
    addCatalogueNode(m_window.selectedCatalogueNode());
}

void ReportView::BtnRemoveClick()
{
    guarded(m_dialogs, [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        change([&] { m_composer->removeAt(position); });
        refreshReportView();
        // The row that took the removed one's place is ready for the next removal.
        selectPosition(qMin(position == 0 ? 1 : position, MyTree::countBelow(&m_root, true)));
    });
}

void ReportView::BtnUpClick()
{
    guarded(m_dialogs, [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        // The node is taken before the move and looked up again after the rebuild to select its
        // new position. A null node selects the root row.
        const TreeItem *moved = m_root.nodeAtPosition(position, 0);
        change([&] { m_composer->moveUp(position); });
        refreshReportView();
        int counter = 0;
        selectPosition(moved ? positionOf(m_root, moved, counter) : 0);
    });
}

void ReportView::BtnDownClick()
{
    guarded(m_dialogs, [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        const TreeItem *moved = m_root.nodeAtPosition(position, 0);
        change([&] { m_composer->moveDown(position); });
        refreshReportView();
        int counter = 0;
        selectPosition(moved ? positionOf(m_root, moved, counter) : 0);
    });
}

void ReportView::TreeReportDblClick()
{
    guarded(m_dialogs, [&] {
        const QModelIndex row = m_ui.TreeReport->currentIndex();
        // Only rows without children are previewed.
        if (!row.isValid() || m_model->hasChildren(row))
            return;
        const TreeItem *node = m_root.nodeAtPosition(positionAt(row), 0);
        if (!node)
            return;
        m_window.previewReportEntry(*node);
    });
}

bool ReportView::isOwnDrag(const QDropEvent *event) const
{
    // Rows dragged in the report tree carry the model's own format; the
    // dragged row is the selected one.
    return event->mimeData() && event->mimeData()->hasFormat(m_model->mimeTypes().value(0));
}

bool ReportView::isCatalogueDrag(const QDropEvent *event) const
{
    return event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kCatalogueDragType));
}

bool ReportView::mayDrop(const QModelIndex &source, const QModelIndex &target) const
{
    // A row may only be dropped onto a sibling other than itself, so the root row, which has no
    // parent, never moves.
    return source.isValid() && target.isValid() && source != target && source.parent().isValid() &&
           source.parent() == target.parent();
}

bool ReportView::handleDrop(QDropEvent *event, bool dropping)
{
    if (isCatalogueDrag(event)) {
        // A catalogue entry goes where the add command puts it: the report
        // keeps the catalogue's structure.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (dropping) {
            const int index = event->mimeData()->data(QString::fromLatin1(kCatalogueDragType)).toInt();
            // An unknown catalogue index gives no node, and nothing is added.
            if (const CatalogueNode *node = m_catalogue.nodeAt(index))
                addCatalogueNode(node);
        }
        return true;
    }
    QTreeView *tree = m_ui.TreeReport;
    // Other drags are left to the view's own handling.
    if (!isOwnDrag(event))
        return false;
    const QModelIndex source = tree->currentIndex();
    // Over blank space indexAt is invalid, so mayDrop refuses the drop.
    const QModelIndex target = tree->indexAt(event->position().toPoint());
    if (!mayDrop(source, target)) {
        event->ignore();
        return true;
    }
    // Accepted as a copy, so that the view does not take the row out of the
    // model itself: the report tree moves, and the rows are rebuilt from it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dropping) {
        const int from = positionAt(source);
        const int to = positionAt(target);
        guarded(m_dialogs, [&] {
            bool moved = false;
            // The composer decides whether the move happens. The rebuild is queued so the rows are
            // rebuilt only after the view has finished this drop event; a refused move rebuilds
            // nothing.
            change([&] { moved = m_composer->moveTo(from, to); });
            if (moved)
                QMetaObject::invokeMethod(this, &ReportView::refreshReportView, Qt::QueuedConnection);
        });
    }
    return true;
}

bool ReportView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Entf removes the selected row, as "Entfernen" does (while a row's
        // caption is edited, the editor takes the key itself).
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            BtnRemoveClick();
            return true;
        }
    }
    if (watched == m_treeViewport) {
        switch (event->type()) {
        case QEvent::DragEnter: {
            // Whether a row may go somewhere is decided while it moves.
            const auto *drop = static_cast<QDropEvent *>(event);
            // Drags of other formats are not accepted here and go on to the view.
            if (!isOwnDrag(drop) && !isCatalogueDrag(drop))
                return false;
            event->accept();
            return true;
        }
        case QEvent::DragMove:
            return handleDrop(static_cast<QDropEvent *>(event), false);
        case QEvent::Drop:
            return handleDrop(static_cast<QDropEvent *>(event), true);
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
