#include "forms/reportview.h"

#include "app/appstate.h"
#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "forms/handlerguard.h"
#include "forms/reportcommands.h"
#include "forms/tfrmmain.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

#include <QDropEvent>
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

void addRows(QStandardItem *row, const MyTree &group, int &position)
{
    for (const TreeItem *child : group.childrenCopy()) {
        auto *item = new QStandardItem(child->caption());
        item->setData(++position, PositionRole);
        item->setDropEnabled(true);
        row->appendRow(item);
        if (isGroup(child))
            addRows(item, *static_cast<const MyTree *>(child), position);
    }
}

} // namespace

ReportView::ReportView(TFrmMain &window)
    : QObject(&window), m_window(window),
      m_composer(std::make_unique<ReportComposer>(window.state(), window.catalogue(),
                                                  window.reportCommands().reportRoot())),
      m_model(new QStandardItemModel(this))
{
    Ui::TFrmMain &ui = *m_window.ui();
    QTreeView *tree = ui.TreeReport;
    tree->setModel(m_model);
    // A double-click previews the entry; renaming starts on a click into the
    // selected row or with F2, as in the file manager.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setDefaultDropAction(Qt::MoveAction);
    tree->setDropIndicatorShown(true);
    tree->viewport()->setAcceptDrops(true); // drops reach the filter below, which decides
    m_viewport = tree->viewport();
    tree->viewport()->installEventFilter(this);

    connect(ui.BtnSwitch, &QPushButton::clicked, this, &ReportView::BtnSwitchClick);
    connect(ui.BtnAdd, &QPushButton::clicked, this, &ReportView::BtnAddClick);
    connect(ui.BtnRemove, &QPushButton::clicked, this, &ReportView::BtnRemoveClick);
    connect(ui.BtnUp, &QPushButton::clicked, this, &ReportView::BtnUpClick);
    connect(ui.BitBtn4, &QPushButton::clicked, this, &ReportView::BtnDownClick);
    connect(tree, &QAbstractItemView::doubleClicked, this, &ReportView::TreeReportDblClick);
    refreshReportView();
}

ReportView::~ReportView() = default;

bool ReportView::isShown() const
{
    return m_window.ui()->BtnSwitch->text() != kToReportView;
}

void ReportView::switchPerspective()
{
    Ui::TFrmMain &ui = *m_window.ui();
    const AppState &state = m_window.state();
    if (!isShown()) {
        if (!reportViewAllowed(state)) {
            m_window.dialogs().information(otherTextBaseMessage());
            return;
        }
        ui.BtnSwitch->setText(kToSingleView);
        ui.GBAction->setTitle(kReportPerspective);
        ui.PnlBericht->show();
        ui.PnlBerichtNavi->show();
        ui.PnlBericht->raise();
        ui.PnlBerichtNavi->raise();
        ui.pnliSFP->hide();
        ui.BtnSFPSwitch->setEnabled(false);
        ui.BtnSave->setEnabled(true);
    } else {
        ui.BtnSwitch->setText(kToReportView);
        ui.GBAction->setTitle(kSinglePerspective);
        ui.PnlBericht->hide();
        ui.PnlBerichtNavi->hide();
        ui.pnliSFP->setVisible(state.activeTextBase == Isfp);
        ui.BtnSFPSwitch->setEnabled(true);
        ui.BtnSave->setEnabled(false);
    }
}

void ReportView::refreshReportView()
{
    const MyTree &root = m_window.reportCommands().reportRoot();
    m_model->clear();
    auto *rootRow = new QStandardItem(root.caption());
    rootRow->setData(0, PositionRole);
    int position = 0;
    addRows(rootRow, root, position);
    m_model->appendRow(rootRow);
    // Rows move only through the report tree; the model never moves them itself.
    m_model->invisibleRootItem()->setDropEnabled(false);
    m_window.ui()->TreeReport->expandAll();
    m_window.ui()->LblEntries->setText(QString::number(m_composer->leafCount()));
}

int ReportView::positionAt(const QModelIndex &index) const
{
    return index.isValid() ? index.data(PositionRole).toInt() : -1;
}

int ReportView::selectedPosition() const
{
    const QTreeView *tree = m_window.ui()->TreeReport;
    if (!tree->selectionModel()->hasSelection())
        return -1;
    return positionAt(tree->currentIndex());
}

void ReportView::BtnSwitchClick()
{
    guarded(m_window.dialogs(), [&] { switchPerspective(); });
}

void ReportView::BtnAddClick()
{
    guarded(m_window.dialogs(), [&] {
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
        const CatalogueNode *selected = m_window.selectedNode();
        refresh.added = selected != nullptr;
        m_composer->addSelection(selected, m_window.dialogs());
    });
}

void ReportView::BtnRemoveClick()
{
    guarded(m_window.dialogs(), [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        m_composer->removeAt(position);
        refreshReportView();
    });
}

void ReportView::BtnUpClick()
{
    guarded(m_window.dialogs(), [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        m_composer->moveUp(position);
        refreshReportView();
    });
}

void ReportView::BtnDownClick()
{
    guarded(m_window.dialogs(), [&] {
        const int position = selectedPosition();
        if (position < 0)
            return;
        m_composer->moveDown(position);
        refreshReportView();
    });
}

void ReportView::TreeReportDblClick()
{
    guarded(m_window.dialogs(), [&] {
        const QModelIndex row = m_window.ui()->TreeReport->currentIndex();
        if (!row.isValid() || m_model->hasChildren(row))
            return;
        const TreeItem *node = m_window.reportCommands().reportRoot().nodeAtPosition(positionAt(row), 0);
        if (!node)
            return;
        m_window.reportCommands().previewReportEntry(*node);
    });
}

bool ReportView::isOwnDrag(const QDropEvent *event) const
{
    // Rows dragged in the report tree carry the model's own format; the
    // dragged row is the selected one.
    return event->mimeData() && event->mimeData()->hasFormat(m_model->mimeTypes().value(0));
}

bool ReportView::mayDrop(const QModelIndex &source, const QModelIndex &target) const
{
    return source.isValid() && target.isValid() && source != target && source.parent().isValid() &&
           source.parent() == target.parent();
}

bool ReportView::handleDrop(QDropEvent *event, bool dropping)
{
    QTreeView *tree = m_window.ui()->TreeReport;
    if (!isOwnDrag(event))
        return false;
    const QModelIndex source = tree->currentIndex();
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
        guarded(m_window.dialogs(), [&] {
            if (m_composer->moveTo(from, to))
                QMetaObject::invokeMethod(this, &ReportView::refreshReportView, Qt::QueuedConnection);
        });
    }
    return true;
}

bool ReportView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::DragEnter:
            // Whether a row may go somewhere is decided while it moves.
            if (!isOwnDrag(static_cast<QDropEvent *>(event)))
                return false;
            event->accept();
            return true;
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
