/*
 * Filters the catalogue tree by hiding rows. apply trims the text and walks every top-level node
 * recursively. Each node counts as matching when the text is empty, when an ancestor matched, or
 * when its name or measure ID holds the text; it stays visible if it matches or any descendant
 * does. Measure IDs are read lazily through idOf and cached until the next search starts.
 */
#include "forms/cataloguefilter.h"

#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"

#include <QTreeView>

CatalogueFilter::CatalogueFilter(QTreeView &view, const CatalogueTree &catalogue, const AppState &state)
    : m_view(view), m_catalogue(catalogue), m_state(state)
{
}

bool CatalogueFilter::matches(const CatalogueNode &node, const QString &measureId, const QString &text)
{
    return node.text.contains(text, Qt::CaseInsensitive) ||
           (!measureId.isEmpty() && measureId.contains(text, Qt::CaseInsensitive));
}

QString CatalogueFilter::idOf(const CatalogueNode &node)
{
    // Categories and nodes with children have no measure ID, so they match by name only.
    if (node.hasChildren() || node.number == catalogue::kCategoryNumber)
        return {};
    const auto known = m_ids.constFind(node.number);
    if (known != m_ids.cend())
        return *known;
    QString id;
    // A failed lookup is cached as an empty ID, so it is not retried during the same search.
    try {
        id = measureIdOf(m_state, node.number);
    } catch (...) {
        // Without the index the search still finds names.
    }
    m_ids.insert(node.number, id);
    return id;
}

void CatalogueFilter::apply(const QString &text)
{
    const QString wanted = text.trimmed();
    // The cache is cleared when a search starts or ends. While the user types from "Wa" to "Wan",
    // the IDs already read are kept.
    if (wanted.isEmpty() || m_text.isEmpty())
        m_ids.clear(); // a new search reads the index afresh
    m_text = wanted;
    const CatalogueNode *root = m_catalogue.invisibleRoot();
    for (const auto &top : root->children)
        filterNode(top.get(), false);
    if (!wanted.isEmpty())
        m_view.expandAll();
}

bool CatalogueFilter::filterNode(const CatalogueNode *node, bool ancestorMatched)
{
    // Short-circuiting means idOf, and with it the index lookup, runs only for nodes not already
    // shown by an empty text or a matching ancestor.
    const bool own = m_text.isEmpty() || ancestorMatched || matches(*node, idOf(*node), m_text);
    bool anyChild = false;
    for (const auto &child : node->children)
        anyChild = filterNode(child.get(), own) || anyChild;
    const bool visible = own || anyChild;
    const QModelIndex index = m_catalogue.indexOf(node);
    if (!index.isValid())
        return visible; // below a category the text base does not offer
    m_view.setRowHidden(index.row(), index.parent(), !visible);
    return visible;
}
