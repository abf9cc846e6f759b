#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// The report tree: groups (MyTree) that mirror the catalogue's structure and
// leaves (TreeLeaf) that are the report's entries. Read depth-first, the
// leaves give the order of the report's pages and of the report file.
//
// Every node has a position: the root is 0, the nodes below it are numbered
// 1, 2, 3 ... in depth-first pre-order (a group before its children). The
// report view shows the tree row for row in that order, so a position is the
// index of a row there. Positions are never stored; the walks recount them.

class TreeItem {
public:
    TreeItem(const QString &key, const QString &caption, const QString &templateName,
             const QString &measureId);
    virtual ~TreeItem() = default;
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    // "MyTree" for a group, "TreeLeaf" for a leaf; the walks tell the two
    // apart by this text alone.
    virtual QString typeName() const;

    const QString &key() const { return m_key; }
    const QString &caption() const { return m_caption; }
    const QString &templateName() const { return m_templateName; }
    const QString &measureId() const { return m_measureId; }
    void setKey(const QString &key) { m_key = key; }
    void setCaption(const QString &caption) { m_caption = caption; }
    void setTemplateName(const QString &templateName) { m_templateName = templateName; }
    void setMeasureId(const QString &measureId) { m_measureId = measureId; }

private:
    QString m_key;
    QString m_caption;
    QString m_templateName;
    QString m_measureId;
};

// A report entry: a measure or a custom text.
class TreeLeaf : public TreeItem {
public:
    using TreeItem::TreeItem;
    QString typeName() const override;
};

// childAt/insertAt/eraseAt with an index outside the child list.
class ChildIndexOutOfRange : public std::out_of_range {
public:
    ChildIndexOutOfRange(int index, int count);
};

// A group. It owns its children; a node taken out of the list by eraseAt
// comes back to the caller, who lets it go (freeing its subtree) or inserts
// it elsewhere (the moves of the report view).
class MyTree : public TreeItem {
public:
    using TreeItem::TreeItem;
    QString typeName() const override;

    int childCount() const;
    TreeItem *childAt(int index) const; // throws ChildIndexOutOfRange
    // The children as they are now; walks that change the tree iterate over
    // such a copy. The pointers stay owned by the tree.
    std::vector<TreeItem *> childrenCopy() const;
    TreeItem *append(std::unique_ptr<TreeItem> node);
    // Inserts before the child at index; index == childCount() appends.
    TreeItem *insertAt(int index, std::unique_ptr<TreeItem> node);
    std::unique_ptr<TreeItem> eraseAt(int index);
    void clearChildren();

    // Searches below this group (the group itself is never tested).
    // Comparisons are exact and case-sensitive.
    bool hasCaption(const QString &caption) const;
    bool hasKey(const QString &key) const;
    TreeItem *findByKey(const QString &key) const;

    // Nodes below node: leaves only (withGroups false) or all nodes. A leaf
    // counts 1 for itself, an empty group 0.
    static int countBelow(const TreeItem *node, bool withGroups);

    // The node at a position, counting this group as counter; callers pass 0.
    // Position 0 (this group itself) and unknown positions give nullptr.
    TreeItem *nodeAtPosition(int position, int counter) const;
    // Removes the node at a position with its subtree; true if one was found.
    bool removeAtPosition(int position, int counter);
    // Removes every group below that has no leaf below it.
    void pruneEmptyGroups();
    // The group whose child list holds node (by identity), or nullptr.
    MyTree *parentOf(const TreeItem *node);

private:
    std::vector<std::unique_ptr<TreeItem>> m_children;
};

bool isGroup(const TreeItem *node); // typeName() == "MyTree"
bool isLeaf(const TreeItem *node);  // typeName() == "TreeLeaf"

// A copy of a group with its whole subtree (the report view's undo keeps
// such copies).
std::unique_ptr<MyTree> copyTree(const MyTree &group);
// Two subtrees alike in shape and in every node's four texts.
bool sameTree(const MyTree &a, const MyTree &b);

// The one root of the program's report: key "root", caption "Mein Bericht".
std::unique_ptr<MyTree> makeReportRoot();
