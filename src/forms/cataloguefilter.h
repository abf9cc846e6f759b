#pragma once

#include <QHash>
#include <QString>

struct AppState;
class CatalogueTree;
struct CatalogueNode;
class QTreeView;

// Finding in the catalogue: as the user types, the catalogue tree shows only
// the measures whose name or ID holds the text (letter case ignored), with
// the categories above them; a category whose name holds it shows all its
// measures. The tree itself stays whole: rows are only hidden, so the
// positions that reports rely on do not change.
class CatalogueFilter {
public:
    CatalogueFilter(QTreeView &view, const CatalogueTree &catalogue, const AppState &state);

    // Shows what matches text; the empty text shows everything again.
    void apply(const QString &text);
    const QString &text() const { return m_text; }

    // Whether a node's own name or measure ID holds text.
    static bool matches(const CatalogueNode &node, const QString &measureId, const QString &text);

private:
    // Returns whether the node stays visible.
    bool filterNode(const CatalogueNode *node, bool ancestorMatched);
    QString idOf(const CatalogueNode &node);

    QTreeView &m_view;
    const CatalogueTree &m_catalogue;
    const AppState &m_state;
    QString m_text;
    QHash<int, QString> m_ids; // measure IDs by number, read once per search
};
