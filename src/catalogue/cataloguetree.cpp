/*
 * Builds the catalogue tree from an indented text resource and shows it through the
 * QAbstractItemModel interface, each model index carrying its node as internal pointer. Positions
 * and lookups by number or text come from an index that is built on first use and dropped by every
 * change to the tree. Children of a node whose childrenOffered is false keep their positions but
 * count as no rows, so appending or removing there sends no row signals.
 */
#include "catalogue/cataloguetree.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <functional>

// Finds the node's place by scanning its parent's children, so the cost grows with the number of
// siblings; gives 0 for a node without parent (the root) and -1 when the parent does not hold this
// node.
int CatalogueNode::row() const
{
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return -1;
}

namespace {

// Calls visit(node) in depth-first pre-order until it returns true.
bool walk(const CatalogueNode *node, const std::function<bool(const CatalogueNode *)> &visit)
{
    // The start node itself is never visited, so a walk from the root leaves the root out of the
    // order and position 0 is the first top-level node.
    for (const auto &child : node->children) {
        if (visit(child.get()) || walk(child.get(), visit))
            return true;
    }
    return false;
}

} // namespace

struct CatalogueTree::Index {
    std::vector<CatalogueNode *> order; // depth-first pre-order
    QHash<const CatalogueNode *, int> positions;
    QHash<int, CatalogueNode *> firstWithNumber, lastWithNumber;
    QHash<QString, CatalogueNode *> firstWithText, lastWithText;
};

// The catalogue data is compiled into the static core library; its resource
// must be registered explicitly, since nothing else pulls it into the program.
static void registerCatalogueResource()
{
    Q_INIT_RESOURCE(catalogue);
}

CatalogueTree::CatalogueTree(QObject *parent)
    : QAbstractItemModel(parent)
{
    registerCatalogueResource();
    // If the resource cannot be opened, readAll yields nothing and the tree holds only the root.
    QFile f(QStringLiteral(":/catalogue/catalogue.txt"));
    f.open(QIODevice::ReadOnly);
    m_root = parse(QString::fromUtf8(f.readAll()));
}

CatalogueTree::~CatalogueTree() = default;

std::unique_ptr<CatalogueNode> CatalogueTree::parse(const QString &text)
{
    // Group 1 is the indent and group 2 the text, taken lazily so that a trailing " [digits]" goes
    // to group 3: "  - Dach [12]" gives indent 2, text "Dach" and number 12, while "- Dach [x]"
    // keeps "Dach [x]" as its text.
    static const QRegularExpression line(QStringLiteral("^( *)- (.*?)(?: \\[(\\d+)\\])?$"));
    auto root = std::make_unique<CatalogueNode>();
    std::vector<CatalogueNode *> stack{root.get()};
    for (const QString &raw : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto m = line.match(raw);
        if (!m.hasMatch())
            continue;
        // Two blanks make one level, rounding down: 0 or 1 blank gives depth 1 (parent root), 2 or
        // 3 blanks depth 2, and 4 blanks depth 3, which is accepted only when the line before
        // reached at least depth 2.
        const size_t depth = size_t(m.capturedLength(1) / 2) + 1;
        if (depth > stack.size())
            continue; // malformed indentation: skip rather than guess a parent
        stack.resize(depth);
        auto node = std::make_unique<CatalogueNode>();
        node->text = m.captured(2);
        node->number = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        node->parent = stack.back();
        stack.push_back(node.get());
        // Ownership moves into the parent; the raw pointer left on the stack stays valid because
        // moving the unique_ptr does not move the node.
        stack[depth - 1]->children.push_back(std::move(node));
    }
    return root;
}

CatalogueNode *CatalogueTree::topLevel(int i) const
{
    return i >= 0 && i < topLevelCount() ? m_root->children[size_t(i)].get() : nullptr;
}

int CatalogueTree::topLevelCount() const { return int(m_root->children.size()); }

int CatalogueTree::nodeCount() const { return int(index().order.size()); }

int CatalogueTree::absoluteIndexOf(const CatalogueNode *node) const
{
    return index().positions.value(node, -1);
}

CatalogueNode *CatalogueTree::nodeAt(int absoluteIndex) const
{
    const std::vector<CatalogueNode *> &order = index().order;
    return absoluteIndex >= 0 && absoluteIndex < int(order.size()) ? order[size_t(absoluteIndex)] : nullptr;
}

int CatalogueTree::levelOf(const CatalogueNode *node) const
{
    int level = -1;
    // Counts the steps up to the root: a top-level node gives 0 and its child 1, while the root
    // itself and nullptr give -1.
    for (const CatalogueNode *n = node; n && n != m_root.get(); n = n->parent)
        ++level;
    return level;
}

CatalogueNode *CatalogueTree::findByNumber(int number) const
{
    return index().firstWithNumber.value(number);
}

CatalogueNode *CatalogueTree::findByText(const QString &text) const
{
    return index().firstWithText.value(text);
}

CatalogueNode *CatalogueTree::lastByNumber(int number) const
{
    return index().lastWithNumber.value(number);
}

CatalogueNode *CatalogueTree::lastByText(const QString &text) const
{
    return index().lastWithText.value(text);
}

const CatalogueTree::Index &CatalogueTree::index() const
{
    if (m_index)
        return *m_index;
    auto made = std::make_unique<Index>();
    walk(m_root.get(), [&](const CatalogueNode *n) {
        auto *node = const_cast<CatalogueNode *>(n);
        made->positions.insert(node, int(made->order.size()));
        made->order.push_back(node);
        // The first map keeps the node met first in pre-order; the last map is overwritten by each
        // later node with the same number, so it ends up holding the last one.
        if (!made->firstWithNumber.contains(node->number))
            made->firstWithNumber.insert(node->number, node);
        made->lastWithNumber.insert(node->number, node);
        if (!made->firstWithText.contains(node->text))
            made->firstWithText.insert(node->text, node);
        made->lastWithText.insert(node->text, node);
        return false;
    });
    m_index = std::move(made);
    return *m_index;
}

void CatalogueTree::forgetIndex()
{
    // The old index holds positions and pointers of the former tree, including nodes that
    // removeNode has destroyed, so every change must drop it.
    m_index.reset();
}

CatalogueNode *CatalogueTree::appendChild(CatalogueNode *parent, const QString &text, int number)
{
    CatalogueNode *p = parent ? parent : m_root.get();
    // Children of the root are always shown; below a category that is not offered rowCount reports
    // no rows, so no insertion may be announced there.
    const bool visible = p == m_root.get() || p->childrenOffered;
    const int row = int(p->children.size());
    if (visible)
        beginInsertRows(indexOf(p), row, row);
    auto node = std::make_unique<CatalogueNode>();
    node->text = text;
    node->number = number;
    node->parent = p;
    CatalogueNode *raw = node.get();
    p->children.push_back(std::move(node));
    // Dropped before endInsertRows, so code reacting to the new rows that asks for positions or
    // lookups gets a rebuilt index that includes the node.
    forgetIndex();
    if (visible)
        endInsertRows();
    return raw;
}

void CatalogueTree::removeNode(CatalogueNode *node)
{
    if (!node || node == m_root.get())
        return;
    CatalogueNode *p = node->parent;
    const int row = node->row();
    const bool visible = p == m_root.get() || p->childrenOffered;
    if (visible)
        beginRemoveRows(indexOf(p), row, row);
    // Erasing destroys the node and its whole subtree; pointers to any of them are invalid from
    // here on.
    p->children.erase(p->children.begin() + row);
    forgetIndex();
    if (visible)
        endRemoveRows();
}

void CatalogueTree::setChildrenOffered(CatalogueNode *node, bool offered)
{
    if (!node || node->childrenOffered == offered)
        return;
    const int n = int(node->children.size());
    const QModelIndex idx = indexOf(node);
    // All children appear or vanish as one block of rows 0 to n - 1. The flag flips between begin
    // and end because rowCount reads it. Without children, only the flag changes.
    if (n > 0) {
        if (offered)
            beginInsertRows(idx, 0, n - 1);
        else
            beginRemoveRows(idx, 0, n - 1);
    }
    node->childrenOffered = offered;
    if (n > 0) {
        if (offered)
            endInsertRows();
        else
            endRemoveRows();
    }
}

QModelIndex CatalogueTree::indexOf(const CatalogueNode *node) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row(), 0, const_cast<CatalogueNode *>(node));
}

CatalogueNode *CatalogueTree::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CatalogueNode *>(index.internalPointer()) : nullptr;
}

QModelIndex CatalogueTree::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount already yields 0 for hidden children, so this check also refuses indexes for them.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    const CatalogueNode *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex CatalogueTree::parent(const QModelIndex &child) const
{
    const CatalogueNode *n = nodeOf(child);
    return n ? indexOf(n->parent) : QModelIndex();
}

int CatalogueTree::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const CatalogueNode *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (p != m_root.get() && !p->childrenOffered)
        return 0;
    return int(p->children.size());
}

int CatalogueTree::columnCount(const QModelIndex &) const { return 1; }

bool CatalogueTree::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant CatalogueTree::data(const QModelIndex &index, int role) const
{
    const CatalogueNode *n = nodeOf(index);
    if (!n)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return n->text;
    if (role == NumberRole)
        return n->number;
    return {};
}
