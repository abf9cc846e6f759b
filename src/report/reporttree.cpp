/*
 * Implements the report tree's nodes and the walks over it. Every node holds four texts. A group
 * owns its children as unique_ptr in a vector, and group versus leaf is decided only by comparing
 * typeName() text, which asGroup checks before it downcasts. The position walks number nodes in
 * depth-first pre-order and use countBelow to step over whole subtrees, so positions line up with
 * the rows the report view draws. insertAt and eraseAt throw ChildIndexOutOfRange on a bad index,
 * and copyTree and sameTree copy and compare whole subtrees.
 */
#include "report/reporttree.h"

#include <string>

namespace {
const QString kGroupType = QStringLiteral("MyTree");
const QString kLeafType = QStringLiteral("TreeLeaf");

// Gives nullptr for null, for a leaf and for a plain TreeItem, whose typeName is empty.
MyTree *asGroup(TreeItem *node)
{
    return isGroup(node) ? static_cast<MyTree *>(node) : nullptr;
}
const MyTree *asGroup(const TreeItem *node)
{
    return isGroup(node) ? static_cast<const MyTree *>(node) : nullptr;
}
} // namespace

TreeItem::TreeItem(const QString &key, const QString &caption, const QString &templateName,
                   const QString &measureId)
    : m_key(key), m_caption(caption), m_templateName(templateName), m_measureId(measureId)
{
}

// The empty text makes a plain TreeItem neither a group nor a leaf, so the position walks count it
// but never return or remove it.
QString TreeItem::typeName() const
{
    return {};
}

QString TreeLeaf::typeName() const
{
    return kLeafType;
}

QString MyTree::typeName() const
{
    return kGroupType;
}

bool isGroup(const TreeItem *node)
{
    return node && node->typeName() == kGroupType;
}

bool isLeaf(const TreeItem *node)
{
    return node && node->typeName() == kLeafType;
}

std::unique_ptr<MyTree> makeReportRoot()
{
    return std::make_unique<MyTree>(QStringLiteral("root"), QStringLiteral("Mein Bericht"), QString(),
                                    QString());
}

// The text reads, for example, "child index 5 out of range (3 children)".
ChildIndexOutOfRange::ChildIndexOutOfRange(int index, int count)
    : std::out_of_range("child index " + std::to_string(index) + " out of range (" + std::to_string(count) +
                        " children)")
{
}

int MyTree::childCount() const
{
    return int(m_children.size());
}

TreeItem *MyTree::childAt(int index) const
{
    // Valid indices are 0 to childCount() - 1.
    if (index < 0 || index >= childCount())
        throw ChildIndexOutOfRange(index, childCount());
    return m_children[size_t(index)].get();
}

std::vector<TreeItem *> MyTree::childrenCopy() const
{
    std::vector<TreeItem *> copy;
    copy.reserve(m_children.size());
    for (const auto &child : m_children)
        copy.push_back(child.get());
    return copy;
}

TreeItem *MyTree::append(std::unique_ptr<TreeItem> node)
{
    return insertAt(childCount(), std::move(node));
}

TreeItem *MyTree::insertAt(int index, std::unique_ptr<TreeItem> node)
{
    // Unlike childAt, index == childCount() is allowed here; it appends.
    if (index < 0 || index > childCount())
        throw ChildIndexOutOfRange(index, childCount());
    // The pointer is taken before the move. It stays valid as long as the tree owns the node.
    TreeItem *raw = node.get();
    m_children.insert(m_children.begin() + index, std::move(node));
    return raw;
}

std::unique_ptr<TreeItem> MyTree::eraseAt(int index)
{
    if (index < 0 || index >= childCount())
        throw ChildIndexOutOfRange(index, childCount());
    // The node is moved out first so erase() destroys only the empty slot, not the node.
    std::unique_ptr<TreeItem> taken = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    return taken;
}

void MyTree::clearChildren()
{
    // Destroys every child together with its subtree.
    m_children.clear();
}

bool MyTree::hasCaption(const QString &caption) const
{
    // Depth-first search that stops at the first match.
    for (const auto &child : m_children) {
        if (child->caption() == caption)
            return true;
        if (const MyTree *group = asGroup(child.get()); group && group->hasCaption(caption))
            return true;
    }
    return false;
}

bool MyTree::hasKey(const QString &key) const
{
    for (const auto &child : m_children) {
        if (child->key() == key)
            return true;
        if (const MyTree *group = asGroup(child.get()); group && group->hasKey(key))
            return true;
    }
    return false;
}

TreeItem *MyTree::findByKey(const QString &key) const
{
    // A direct child whose key matches is returned at once. Matches inside subgroups are only
    // remembered, each later one replacing the last. So the first direct-child match at a level
    // wins; without one, the last nested match is returned.
    TreeItem *found = nullptr;
    for (const auto &child : m_children) {
        if (child->key() == key)
            return child.get();
        if (const MyTree *group = asGroup(child.get()))
            if (TreeItem *below = group->findByKey(key))
                found = below;
    }
    return found;
}

// For a group G holding leaf a and group H with leaf b: withGroups false gives 2; true gives 3 (a,
// H and b). Any non-group node counts 1.
int MyTree::countBelow(const TreeItem *node, bool withGroups)
{
    if (!node)
        return 0;
    const MyTree *group = asGroup(node);
    if (!group)
        return 1;
    int count = 0;
    for (const auto &child : group->m_children) {
        count += countBelow(child.get(), withGroups);
        if (withGroups && isGroup(child.get()))
            ++count;
    }
    return count;
}

TreeItem *MyTree::nodeAtPosition(int position, int counter) const
{
    // The walk visits every child even after a match: the positions of the
    // later siblings depend on counting the earlier subtrees whole.
    TreeItem *result = nullptr;
    for (const auto &child : m_children) {
        // Counter is raised first, so it holds this child's position. For root [G [a, b], c], the
        // positions are G=1, a=2, b=3, c=4. Looking for 4: G is 1, the recursion covers 2 and 3,
        // counter += 2 gives 3, and c becomes 4.
        ++counter;
        if (const MyTree *group = asGroup(child.get())) {
            if (counter == position) {
                result = child.get();
            } else {
                const int below = countBelow(group, true);
                if (TreeItem *found = group->nodeAtPosition(position, counter))
                    result = found;
                counter += below;
            }
        } else if (isLeaf(child.get()) && counter == position) {
            result = child.get();
        }
    }
    return result;
}

// Returns immediately after erasing a direct child, so the shifted indices are never used.
bool MyTree::removeAtPosition(int position, int counter)
{
    bool removed = false;
    for (int i = 0; i < childCount(); ++i) {
        ++counter;
        TreeItem *child = m_children[size_t(i)].get();
        if (MyTree *group = asGroup(child)) {
            if (counter == position) {
                eraseAt(i);
                return true;
            }
            const int below = countBelow(group, true);
            // The recursion runs only when the position falls within this subtree. Removing b (3)
            // in [G [a, b], c]: G is 1, below is 2, and 1 + 2 >= 3, so the recursion erases b. G
            // stays even if it is left empty.
            if (counter + below >= position)
                removed = group->removeAtPosition(position, counter) || removed;
            counter += below;
        } else if (isLeaf(child) && counter == position) {
            eraseAt(i);
            return true;
        }
    }
    return removed;
}

// A group counts as empty when no leaf lies below it, even if it still holds subgroups; such a
// group is erased with its subtree. Groups that keep leaves are pruned recursively.
void MyTree::pruneEmptyGroups()
{
    int n = childCount();
    for (int i = 0; i < n; ++i) {
        MyTree *group = asGroup(m_children[size_t(i)].get());
        if (!group)
            continue;
        if (countBelow(group, false) > 0) {
            group->pruneEmptyGroups();
        } else {
            eraseAt(i);
            // The next child has moved into place i; look at it next.
            if (i + 1 < n) {
                --i;
                --n;
            }
        }
    }
}

// A group matching node returns this at once. A leaf match and nested matches are only remembered.
// node == this itself is never checked, so the root gives nullptr.
MyTree *MyTree::parentOf(const TreeItem *node)
{
    MyTree *result = nullptr;
    if (!node)
        return result;
    for (const auto &child : m_children) {
        if (MyTree *group = asGroup(child.get())) {
            if (group == node)
                return this;
            if (MyTree *found = group->parentOf(node))
                result = found;
        } else if (isLeaf(child.get()) && child.get() == node) {
            result = this;
        }
    }
    return result;
}

// Every child that is not a group is recreated as a TreeLeaf with the same four texts.
std::unique_ptr<MyTree> copyTree(const MyTree &group)
{
    auto copy = std::make_unique<MyTree>(group.key(), group.caption(), group.templateName(), group.measureId());
    for (const TreeItem *child : group.childrenCopy()) {
        if (const MyTree *sub = asGroup(child))
            copy->append(copyTree(*sub));
        else
            copy->append(std::make_unique<TreeLeaf>(child->key(), child->caption(), child->templateName(),
                                                    child->measureId()));
    }
    return copy;
}

bool sameTree(const MyTree &a, const MyTree &b)
{
    // typeName is part of the comparison, so a leaf and an empty group with equal texts differ.
    const auto sameTexts = [](const TreeItem &x, const TreeItem &y) {
        return x.typeName() == y.typeName() && x.key() == y.key() && x.caption() == y.caption() &&
               x.templateName() == y.templateName() && x.measureId() == y.measureId();
    };
    if (!sameTexts(a, b) || a.childCount() != b.childCount())
        return false;
    for (int i = 0; i < a.childCount(); ++i) {
        const TreeItem *x = a.childAt(i);
        const TreeItem *y = b.childAt(i);
        if (!sameTexts(*x, *y))
            return false;
        // Only groups recurse. The equal typeName already checked makes y a group too.
        if (isGroup(x) && !sameTree(*asGroup(x), *asGroup(y)))
            return false;
    }
    return true;
}
