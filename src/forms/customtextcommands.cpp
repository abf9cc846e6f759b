/*
 * Adds the user's own RTF texts to the catalogue and, on request, to the report. One action
 * imports a file chosen in a dialog; another adds the selected own text to the report without the
 * rest of its group. Both actions run inside guarded with the user dialogs. Both trees get a
 * context menu and accept local files dropped on their viewports; the event filter picks the
 * target group from the drop position. Every import path ends in importFiles. It imports each file
 * into the catalogue, optionally adds it to the report, selects the last text imported, and shows
 * all collected messages in one dialog.
 */
#include "forms/customtextcommands.h"

#include "app/appstate.h"
#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "forms/handlerguard.h"
#include "forms/reportview.h"
#include "generation/customtextpicture.h"
#include "report/customtextimport.h"
#include "report/reportcomposer.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

namespace {

// The local files a drag carries; empty when it carries anything else
// (catalogue entries, report rows, text).
QStringList droppedFiles(const QMimeData *data)
{
    // Anything other than URLs, such as catalogue entries, report rows or text, yields an empty
    // list.
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // One non-local URL rejects the whole drag, so a mixed drop is never partly imported.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

CustomTextCommands::CustomTextCommands(AppState &state, UserDialogs &dialogs, CatalogueTree &catalogue,
                                       QTreeView &catalogueTree, QTreeView &reportTree,
                                       ReportView &reportView, QObject *parent)
    : QObject(parent), m_state(state), m_dialogs(dialogs), m_catalogue(catalogue),
      m_catalogueTree(catalogueTree), m_reportTree(reportTree), m_reportView(reportView),
      m_import(new QAction(QStringLiteral("Eigenen Text hinzufügen …"), this)),
      m_addAlone(new QAction(QStringLiteral("Nur diesen Text zum Bericht hinzufügen"), this))
{
    m_import->setToolTip(QStringLiteral("Ein RTF-Dokument als eigenen Text in den Katalog aufnehmen"));
    m_addAlone->setToolTip(
        QStringLiteral("Den gewählten eigenen Text ohne die übrigen seiner Gruppe zum Bericht "
                       "hinzufügen"));
    connect(m_import, &QAction::triggered, this, [this] { guarded(m_dialogs, [&] { importChosenText(); }); });
    connect(m_addAlone, &QAction::triggered, this,
            [this] { guarded(m_dialogs, [&] { addSelectedAlone(); }); });
    // Drag events reach a tree's viewport, not the tree, so drops are enabled and filtered there.
    for (QTreeView *tree : {&catalogueTree, &reportTree}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint &position) { showContextMenu(*tree, position); });
        tree->viewport()->setAcceptDrops(true);
        tree->viewport()->installEventFilter(this);
    }
    // Stored so the event filter can tell which tree an event came from.
    m_catalogueViewport = catalogueTree.viewport();
    m_reportViewport = reportTree.viewport();
}

const CatalogueNode *CustomTextCommands::selectedNode() const
{
    return m_catalogue.nodeOf(m_catalogueTree.currentIndex());
}

void CustomTextCommands::showContextMenu(QTreeView &tree, const QPoint &position)
{
    QMenu menu;
    menu.addAction(m_import);
    // One text alone goes to the report where the report is composed.
    const CatalogueNode *node = selectedNode();
    // The menu offers the entry only in the catalogue tree, while the report view is shown, and
    // for a leaf that lies in a group of own texts.
    if (&tree == &m_catalogueTree && m_reportView.isShown() && node && !node->hasChildren() &&
        !customGroupOf(m_state, m_catalogue, node).isEmpty())
        menu.addAction(m_addAlone);
    menu.exec(tree.viewport()->mapToGlobal(position));
}

void CustomTextCommands::importChosenText()
{
    // The user's documents, where they have such a folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is offered when the documents location is missing or does not exist.
    const QString path = m_dialogs.openFileName(QStringLiteral("Eigenen Text hinzufügen"),
                                                QDir(documents).exists() ? documents : QDir::homePath(),
                                                QStringLiteral("RTF-Dokument|*.rtf"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // With no selection, or a selection outside the own-text groups, the text goes to the default
    // group.
    const QString group = customGroupOf(m_state, m_catalogue, selectedNode());
    // Imported through the menu, a text goes to the catalogue only.
    importFiles({path}, group.isEmpty() ? defaultCustomGroupTitle() : group, false);
}

void CustomTextCommands::importFiles(const QStringList &paths, const QString &groupTitle, bool toReport)
{
    // Passed to each import to make a JPEG picture of the RTF, with the application state
    // captured.
    const CustomTextPictureMaker picture = [this](const QByteArray &rtf, QString *problem) {
        return customTextPictureJpeg(m_state, rtf, problem);
    };
    QStringList messages;
    const CatalogueNode *last = nullptr;
    bool reportChanged = false;
    for (const QString &path : paths) {
        // A failed file adds its message and the loop goes on, so one bad file does not stop the
        // others.
        const CustomTextImportOutcome outcome =
            importCustomText(m_state, m_catalogue, {path, groupTitle, QString()}, picture);
        if (!outcome.message.isEmpty())
            messages << outcome.message;
        if (!outcome.ok)
            continue;
        last = outcome.node;
        // The parent group is expanded so the new text can be seen.
        m_catalogueTree.expand(m_catalogue.indexOf(outcome.node->parent));
        if (toReport)
            reportChanged = m_reportView.composer().addCustomText(outcome.node, m_dialogs) || reportChanged;
    }
    // The report view is refreshed once, after all files, not once per file.
    if (reportChanged)
        m_reportView.refreshReportView();
    // The new text is shown as if the user had chosen it.
    if (last) {
        const QModelIndex index = m_catalogue.indexOf(last);
        m_catalogueTree.scrollTo(index);
        m_catalogueTree.setCurrentIndex(index);
    }
    if (!messages.isEmpty())
        m_dialogs.information(messages.join(QStringLiteral("\n\n")));
}

void CustomTextCommands::addSelectedAlone()
{
    // The action can be triggered when the report view is hidden; the check covers that case.
    if (!m_reportView.isShown())
        return;
    if (m_reportView.composer().addCustomText(selectedNode(), m_dialogs))
        m_reportView.refreshReportView();
}

QString CustomTextCommands::dropGroup(QTreeView &tree, const QDropEvent &event) const
{
    const QModelIndex index = tree.indexAt(event.position().toPoint());
    // In the catalogue a drop on a measure outside any own-text group gives an empty group, which
    // the event filter refuses.
    if (&tree == &m_catalogueTree) {
        // Onto a group of own texts or one of its texts; below the last node, the default group.
        if (!index.isValid())
            return defaultCustomGroupTitle();
        return customGroupOf(m_state, m_catalogue, m_catalogue.nodeOf(index));
    }
    // In the report tree: the group of own texts under the pointer (a group row or one of its texts).
    for (QModelIndex row = index; row.isValid(); row = row.parent())
        if (m_state.customGroupTitles.contains(row.data().toString()))
            return row.data().toString();
    // In the report tree, a drop anywhere else falls back to the default group.
    return defaultCustomGroupTitle();
}

bool CustomTextCommands::eventFilter(QObject *watched, QEvent *event)
{
    const bool catalogue = watched == m_catalogueViewport;
    if (!catalogue && watched != m_reportViewport)
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Only drag-enter, drag-move and drop events are handled; all others go to the base filter.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList files = droppedFiles(drop->mimeData());
    if (files.isEmpty())
        return false; // the trees' own drags go on to their own handling
    QTreeView &tree = catalogue ? m_catalogueTree : m_reportTree;
    if (type == QEvent::DragEnter) {
        // Accepted on entry whatever lies below the pointer, so that move events follow; each
        // position is judged on DragMove.
        drop->acceptProposedAction();
        return true;
    }
    const QString group = dropGroup(tree, *drop);
    if (group.isEmpty()) {
        // Returning true after ignore keeps the tree's own drop handling from acting on the file
        // drag.
        drop->ignore(); // onto a measure: own texts have their own groups
        return true;
    }
    // Copy, because the imported files stay where they are.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // The file manager waits until the drop returns; the work follows it.
        QMetaObject::invokeMethod(
            this,
            [this, files, group, catalogue] {
                guarded(m_dialogs, [&] { importFiles(files, group, !catalogue); });
            },
            Qt::QueuedConnection);
    }
    return true;
}
