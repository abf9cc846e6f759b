/*
 * Tests the report tree, in which MyTree groups hold further groups and TreeLeaf leaves. Helpers
 * build two fixed trees, and captions() lists every node below the root in pre-order. The tests
 * check that nodes are numbered by position, starting at 1 in depth-first pre-order, and that a
 * removal at a position takes the whole subtree. They also check that pruning drops groups with no
 * leaf anywhere below them, and cover parent lookup by identity, case-sensitive searches,
 * counting, index checks on the child list and that a node taken out of the tree is freed.
 */
#include "report/reporttree.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// An empty key falls back to the caption. The cast is valid because the node just appended is the
// MyTree made here.
MyTree *addGroup(MyTree *parent, const QString &caption, const QString &key = {})
{
    return static_cast<MyTree *>(parent->append(
        std::make_unique<MyTree>(key.isEmpty() ? caption : key, caption, QString(), QString())));
}

// Each leaf uses its caption as both its key and its fourth argument, so captions can stand in for
// keys in the checks.
TreeItem *addLeaf(MyTree *parent, const QString &caption)
{
    return parent->append(
        std::make_unique<TreeLeaf>(caption, caption, QStringLiteral("Standard.fr3"), caption));
}

// Captions of all nodes below the root in pre-order.
void collectCaptions(const MyTree *group, QStringList &out)
{
    // Walks the copied list of child pointers and recurses only into nodes that isGroup accepts,
    // which yields pre-order: a group comes before its children.
    for (TreeItem *child : group->childrenCopy()) {
        out << child->caption();
        if (isGroup(child))
            collectCaptions(static_cast<MyTree *>(child), out);
    }
}

QStringList captions(const MyTree &root)
{
    QStringList out;
    collectCaptions(&root, out);
    return out;
}

// root - Maßnahmenkatalog - Außenwand - Massivbauweise - {A, B}
std::unique_ptr<MyTree> chainTree()
{
    // Each group holds exactly one child down to Massivbauweise, so position 3 is the only group
    // with leaves.
    auto root = makeReportRoot();
    MyTree *wall = addGroup(addGroup(root.get(), QStringLiteral("Maßnahmenkatalog"), QStringLiteral("0")),
                            QStringLiteral("Außenwand"), QStringLiteral("1"));
    MyTree *solid = addGroup(wall, QStringLiteral("Massivbauweise"), QStringLiteral("2"));
    addLeaf(solid, QStringLiteral("A"));
    addLeaf(solid, QStringLiteral("B"));
    return root;
}

// root - G1 {A, G2 {B, C}, D}, G3 {E}; positions 1..8 in this order.
std::unique_ptr<MyTree> branchedTree()
{
    // Positions are G1=1, A=2, G2=3, B=4, C=5, D=6, G3=7 and E=8.
    auto root = makeReportRoot();
    MyTree *g1 = addGroup(root.get(), QStringLiteral("G1"));
    addLeaf(g1, QStringLiteral("A"));
    MyTree *g2 = addGroup(g1, QStringLiteral("G2"));
    addLeaf(g2, QStringLiteral("B"));
    addLeaf(g2, QStringLiteral("C"));
    addLeaf(g1, QStringLiteral("D"));
    addLeaf(addGroup(root.get(), QStringLiteral("G3")), QStringLiteral("E"));
    return root;
}

} // namespace

// On an empty root no position exists, not even 1. The failed removal must leave the child list
// untouched.
TEST(ReportTree, FreshRootIsEmptyAndHasNoPositionsBelowIt)
{
    auto root = makeReportRoot();
    EXPECT_EQ(root->key(), QStringLiteral("root"));
    EXPECT_EQ(root->caption(), QStringLiteral("Mein Bericht"));
    EXPECT_EQ(root->typeName(), QStringLiteral("MyTree"));
    EXPECT_EQ(MyTree::countBelow(root.get(), false), 0);
    EXPECT_EQ(root->nodeAtPosition(0, 0), nullptr);
    EXPECT_EQ(root->nodeAtPosition(1, 0), nullptr);
    EXPECT_FALSE(root->removeAtPosition(1, 0));
    EXPECT_EQ(root->childCount(), 0);
}

TEST(ReportTree, PositionsFollowDepthFirstPreOrder)
{
    struct Case {
        const char *tree;
        // Each case builds a fresh tree through this function pointer.
        std::unique_ptr<MyTree> (*build)();
        QStringList byPosition; // captions at positions 1, 2, ...
    } cases[] = {
        {"chain", chainTree, {"Maßnahmenkatalog", "Außenwand", "Massivbauweise", "A", "B"}},
        {"branched", branchedTree, {"G1", "A", "G2", "B", "C", "D", "G3", "E"}},
    };
    for (const auto &c : cases) {
        auto root = c.build();
        // Position 0 never names a node, because the root itself is not numbered.
        EXPECT_EQ(root->nodeAtPosition(0, 0), nullptr) << c.tree;
        for (int p = 1; p <= c.byPosition.size(); ++p) {
            TreeItem *node = root->nodeAtPosition(p, 0);
            ASSERT_NE(node, nullptr) << c.tree << " position " << p;
            EXPECT_EQ(node->caption(), c.byPosition[p - 1]) << c.tree << " position " << p;
        }
        // One past the last position gives null, for example 9 in the branched tree.
        EXPECT_EQ(root->nodeAtPosition(int(c.byPosition.size()) + 1, 0), nullptr) << c.tree;
        EXPECT_EQ(captions(*root), c.byPosition) << c.tree;
    }
}

TEST(ReportTree, RemovingAtAPositionTakesTheSubtreeAndPruningTheEmptyGroups)
{
    // Part of the chain example: Massivbauweise goes with both leaves, then
    // pruning removes Außenwand and Maßnahmenkatalog, which hold no leaf any more.
    auto chain = chainTree();
    // Position 3 is Massivbauweise. Removing it takes A and B with it and leaves the two outer
    // groups empty.
    EXPECT_TRUE(chain->removeAtPosition(3, 0));
    EXPECT_EQ(captions(*chain), QStringList({"Maßnahmenkatalog", "Außenwand"}));
    // One call removes the whole empty chain, the outer group included, so pruning must work from
    // the inside out.
    chain->pruneEmptyGroups();
    EXPECT_EQ(chain->childCount(), 0);

    struct Case {
        int position;
        QStringList remaining; // right after the removal
        QStringList afterPruning;
    } cases[] = {
        {1, {"G3", "E"}, {"G3", "E"}},
        {2, {"G1", "G2", "B", "C", "D", "G3", "E"}, {"G1", "G2", "B", "C", "D", "G3", "E"}},
        {3, {"G1", "A", "D", "G3", "E"}, {"G1", "A", "D", "G3", "E"}},
        {4, {"G1", "A", "G2", "C", "D", "G3", "E"}, {"G1", "A", "G2", "C", "D", "G3", "E"}},
        {5, {"G1", "A", "G2", "B", "D", "G3", "E"}, {"G1", "A", "G2", "B", "D", "G3", "E"}},
        {6, {"G1", "A", "G2", "B", "C", "G3", "E"}, {"G1", "A", "G2", "B", "C", "G3", "E"}},
        {7, {"G1", "A", "G2", "B", "C", "D"}, {"G1", "A", "G2", "B", "C", "D"}},
        {8, {"G1", "A", "G2", "B", "C", "D", "G3"}, {"G1", "A", "G2", "B", "C", "D"}},
        {9, {"G1", "A", "G2", "B", "C", "D", "G3", "E"}, {"G1", "A", "G2", "B", "C", "D", "G3", "E"}},
        {0, {"G1", "A", "G2", "B", "C", "D", "G3", "E"}, {"G1", "A", "G2", "B", "C", "D", "G3", "E"}},
    };
    for (const auto &c : cases) {
        auto root = branchedTree();
        // Position 1 takes G1 with A, G2, B, C and D. Position 8 removes E and leaves G3 empty
        // until pruning. Positions 0 and 9 return false and change nothing.
        EXPECT_EQ(root->removeAtPosition(c.position, 0), c.position >= 1 && c.position <= 8) << c.position;
        EXPECT_EQ(captions(*root), c.remaining) << c.position;
        root->pruneEmptyGroups();
        EXPECT_EQ(captions(*root), c.afterPruning) << c.position;
    }
}

TEST(ReportTree, PruningRemovesEveryGroupWithoutALeafAndKeepsLeaves)
{
    auto root = makeReportRoot();
    addGroup(root.get(), QStringLiteral("E1"));
    addGroup(root.get(), QStringLiteral("E2"));
    addGroup(root.get(), QStringLiteral("E3"));
    root->pruneEmptyGroups();
    // Removing siblings one by one must not skip the last of them.
    EXPECT_EQ(root->childCount(), 0) << "the last empty group must go too";

    auto mixed = makeReportRoot();
    MyTree *nested = addGroup(mixed.get(), QStringLiteral("Nested"));
    // Nested, Inner and Innermost hold no leaf, so the whole chain goes. Kept stays because of L,
    // but loses its empty groups on both sides of L.
    addGroup(addGroup(nested, QStringLiteral("Inner")), QStringLiteral("Innermost"));
    addLeaf(mixed.get(), QStringLiteral("Loose"));
    MyTree *kept = addGroup(mixed.get(), QStringLiteral("Kept"));
    addGroup(kept, QStringLiteral("EmptyInKept"));
    addLeaf(kept, QStringLiteral("L"));
    addGroup(kept, QStringLiteral("EmptyLast"));
    addGroup(mixed.get(), QStringLiteral("Trailing"));
    mixed->pruneEmptyGroups();
    EXPECT_EQ(captions(*mixed), QStringList({"Loose", "Kept", "L"}));
}

TEST(ReportTree, ParentOfComparesNodesByIdentity)
{
    auto root = branchedTree();
    TreeItem *g1 = root->nodeAtPosition(1, 0);
    TreeItem *g2 = root->nodeAtPosition(3, 0);
    TreeItem *c = root->nodeAtPosition(5, 0);
    TreeItem *e = root->nodeAtPosition(8, 0);
    // The root has no parent in its own tree, and null yields null.
    EXPECT_EQ(root->parentOf(root.get()), nullptr);
    EXPECT_EQ(root->parentOf(nullptr), nullptr);
    EXPECT_EQ(root->parentOf(g1), root.get());
    EXPECT_EQ(root->parentOf(g2), g1);
    EXPECT_EQ(root->parentOf(c), g2);
    // E's parent is G3, which is at position 7.
    EXPECT_EQ(root->parentOf(e), root->nodeAtPosition(7, 0));
    // Same key and caption, but not a node of this tree.
    TreeLeaf stranger(c->key(), c->caption(), QString(), QString());
    // The stranger shares E-like data with C but is not in the tree, so a match on key or caption
    // alone would give the wrong answer.
    EXPECT_EQ(root->parentOf(&stranger), nullptr);
}

TEST(ReportTree, SearchesLookDeepBelowEveryGroupAndAreCaseSensitive)
{
    auto root = makeReportRoot();
    MyTree *first = addGroup(root.get(), QStringLiteral("Erste"), QStringLiteral("1"));
    MyTree *deep = addGroup(addGroup(first, QStringLiteral("Tiefer"), QStringLiteral("2")),
                            QStringLiteral("Tiefst"), QStringLiteral("3"));
    // The leaf sits four levels deep under its own key "17", with a caption different from that
    // key.
    TreeItem *hidden = deep->append(std::make_unique<TreeLeaf>(
        QStringLiteral("17"), QStringLiteral("Dämmung"), QString(), QStringLiteral("aw1")));
    addLeaf(addGroup(root.get(), QStringLiteral("Zweite"), QStringLiteral("4")), QStringLiteral("X"));
    addGroup(root.get(), QStringLiteral("Dritte"), QStringLiteral("5"));

    EXPECT_TRUE(root->hasCaption(QStringLiteral("Dämmung")));
    EXPECT_FALSE(root->hasCaption(QStringLiteral("dämmung")));
    // Both the caption and the key searches skip the node they are called on.
    EXPECT_FALSE(root->hasCaption(QStringLiteral("Mein Bericht"))) << "the root itself is never tested";
    EXPECT_TRUE(root->hasKey(QStringLiteral("17")));
    EXPECT_FALSE(root->hasKey(QStringLiteral("root")));
    EXPECT_EQ(root->findByKey(QStringLiteral("17")), hidden);
    EXPECT_EQ(root->findByKey(QStringLiteral("4"))->caption(), QStringLiteral("Zweite"));
    EXPECT_EQ(root->findByKey(QStringLiteral("99")), nullptr);
    // Searching from a sub-group covers only that group's subtree.
    EXPECT_FALSE(deep->hasKey(QStringLiteral("4"))) << "a sub-group searches only its own subtree";
}

TEST(ReportTree, CountBelowCountsLeavesOrAllNodes)
{
    auto root = branchedTree();
    // false counts the leaves A to E, which gives 5. true counts every node below the root, which
    // gives 8.
    EXPECT_EQ(MyTree::countBelow(root.get(), false), 5);
    EXPECT_EQ(MyTree::countBelow(root.get(), true), 8);
    // Position 3 is G2, which holds the leaves B and C.
    EXPECT_EQ(MyTree::countBelow(root->nodeAtPosition(3, 0), false), 2);
    EXPECT_EQ(MyTree::countBelow(root->nodeAtPosition(2, 0), true), 1) << "a leaf counts itself";
    MyTree empty(QStringLiteral("g"), QStringLiteral("g"), QString(), QString());
    EXPECT_EQ(MyTree::countBelow(&empty, false), 0);
    EXPECT_EQ(MyTree::countBelow(&empty, true), 0);
}

TEST(ReportTree, ChildListChecksIndexesAndHandsOutTakenNodes)
{
    auto root = makeReportRoot();
    TreeItem *a = addLeaf(root.get(), QStringLiteral("A"));
    TreeItem *c = addLeaf(root.get(), QStringLiteral("C"));
    // With children A and C, index 1 places B between them.
    TreeItem *b = root->insertAt(1, std::make_unique<TreeLeaf>("B", "B", "", ""));
    EXPECT_EQ(root->childrenCopy(), (std::vector<TreeItem *>{a, b, c}));
    EXPECT_EQ(root->childAt(2), c);
    // Index 3 equals childCount and is rejected. A negative index is expected to throw
    // std::out_of_range.
    EXPECT_THROW(root->childAt(3), ChildIndexOutOfRange);
    EXPECT_THROW(root->childAt(-1), std::out_of_range);
    // Inserting at 4 is one beyond the end, so it is rejected as well.
    EXPECT_THROW(root->insertAt(4, std::make_unique<TreeLeaf>("x", "x", "", "")), ChildIndexOutOfRange);
    EXPECT_THROW(root->eraseAt(3), ChildIndexOutOfRange);
    // None of the failing calls above changed the list.
    EXPECT_EQ(root->childCount(), 3);

    // A move down as the report view builds it: take the node out, put it back later.
    std::unique_ptr<TreeItem> taken = root->eraseAt(0);
    EXPECT_EQ(taken.get(), a);
    // After the erase the list is B, C, so index 1 puts A back between them.
    root->insertAt(1, std::move(taken));
    EXPECT_EQ(captions(*root), QStringList({"B", "A", "C"}));
    EXPECT_EQ(a->caption(), QStringLiteral("A"));

    root->clearChildren();
    EXPECT_EQ(root->childCount(), 0);
}

namespace {
// Counts CountedLeaf objects alive at the moment. Only the freeing test uses it, and that test
// resets it to 0.
int liveLeaves = 0;

class CountedLeaf : public TreeLeaf {
public:
    explicit CountedLeaf(const QString &caption) : TreeLeaf(caption, caption, QString(), QString())
    {
        ++liveLeaves;
    }
    ~CountedLeaf() override { --liveLeaves; }
};
} // namespace

TEST(ReportTree, NodesTakenOutOfTheTreeAreFreedWithTheirSubtree)
{
    liveLeaves = 0;
    auto root = makeReportRoot();
    MyTree *g = addGroup(root.get(), QStringLiteral("G"));
    MyTree *inner = addGroup(g, QStringLiteral("Inner"));
    for (const char *name : {"a", "b", "c"})
        inner->append(std::make_unique<CountedLeaf>(QString::fromLatin1(name)));
    g->append(std::make_unique<CountedLeaf>(QStringLiteral("d")));
    root->append(std::make_unique<CountedLeaf>(QStringLiteral("e")));
    ASSERT_EQ(liveLeaves, 5);

    // Position 1 is G and position 2 is Inner, so removing position 2 destroys a, b and c.
    root->removeAtPosition(2, 0); // Inner with a, b, c
    EXPECT_EQ(liveLeaves, 2);
    // The returned unique_ptr is discarded at the end of this statement, which frees G together
    // with d.
    root->eraseAt(0); // G with d, the returned node is dropped
    EXPECT_EQ(liveLeaves, 1);
    // Only e is still alive here.
    root->clearChildren();
    EXPECT_EQ(liveLeaves, 0);
}
