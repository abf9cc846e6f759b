#pragma once

#include <QObject>
#include <QStringList>

struct AppState;
class CatalogueTree;
struct CatalogueNode;
class ReportView;
class UserDialogs;
class QAction;
class QDropEvent;
class QPoint;
class QTreeView;

// The user's own texts without hand edits: "Eigenen Text hinzufügen …"
// chooses an RTF document and takes it into "customRTFs/" (importCustomText
// does the work), RTF files dropped from the file manager onto a group of
// own texts in the catalogue or onto the report tree are taken the same
// way (onto the report tree they also join the report), and "Nur diesen Text
// zum Bericht hinzufügen" adds one own text by itself. Both commands are on
// the context menus of the two trees; importAction() and addAloneAction()
// can be placed elsewhere too.
class CustomTextCommands : public QObject {
    Q_OBJECT
public:
    CustomTextCommands(AppState &state, UserDialogs &dialogs, CatalogueTree &catalogue,
                       QTreeView &catalogueTree, QTreeView &reportTree, ReportView &reportView,
                       QObject *parent = nullptr);

    QAction *importAction() const { return m_import; }
    QAction *addAloneAction() const { return m_addAlone; }

    // "Eigenen Text hinzufügen …": a document chosen in the file dialog joins
    // the group of the catalogue's selection, or "Eigene Texte".
    void importChosenText();
    // Documents dropped on the catalogue join groupTitle; on the report tree
    // (toReport) they join the report as well. The catalogue then shows the
    // last one taken. What could not be taken is told in one message.
    void importFiles(const QStringList &paths, const QString &groupTitle, bool toReport);
    // "Nur diesen Text zum Bericht hinzufügen" for the catalogue's selection.
    void addSelectedAlone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showContextMenu(QTreeView &tree, const QPoint &position);
    // The group a drop at the event's place goes to; empty where nothing may be dropped.
    QString dropGroup(QTreeView &tree, const QDropEvent &event) const;
    const CatalogueNode *selectedNode() const;

    AppState &m_state;
    UserDialogs &m_dialogs;
    CatalogueTree &m_catalogue;
    QTreeView &m_catalogueTree;
    QTreeView &m_reportTree;
    ReportView &m_reportView;
    QAction *m_import = nullptr;   // owned through the Qt parent
    QAction *m_addAlone = nullptr; // owned through the Qt parent
    // Only compared with the watched object, never reached through (see ReportView).
    const QObject *m_catalogueViewport = nullptr;
    const QObject *m_reportViewport = nullptr;
};
