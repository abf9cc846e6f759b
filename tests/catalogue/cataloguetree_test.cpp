#include "catalogue/cataloguetree.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The nodes in depth-first pre-order, walked by hand.
void preOrder(const CatalogueNode *node, std::vector<const CatalogueNode *> &out)
{
    for (const auto &child : node->children) {
        out.push_back(child.get());
        preOrder(child.get(), out);
    }
}

// Positions and lookups agree with a walk of the tree as it is now.
void expectConsistent(const CatalogueTree &catalogue)
{
    std::vector<const CatalogueNode *> order;
    preOrder(catalogue.invisibleRoot(), order);
    ASSERT_EQ(catalogue.nodeCount(), int(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(catalogue.nodeAt(int(i)), order[i]);
        EXPECT_EQ(catalogue.absoluteIndexOf(order[i]), int(i));
    }
    EXPECT_EQ(catalogue.nodeAt(-1), nullptr);
    EXPECT_EQ(catalogue.nodeAt(int(order.size())), nullptr);
    for (const CatalogueNode *node : order) {
        const CatalogueNode *first = nullptr, *last = nullptr;
        for (const CatalogueNode *n : order)
            if (n->text == node->text) {
                first = first ? first : n;
                last = n;
            }
        EXPECT_EQ(catalogue.findByText(node->text), first);
        EXPECT_EQ(catalogue.lastByText(node->text), last);
    }
}

} // namespace

// The catalogue looks its nodes up in an index made once, not by walking
// the tree: after every change the index must tell what a walk tells.
TEST(CatalogueTree, PositionsAndLookupsFollowEveryChange)
{
    CatalogueTree catalogue;
    expectConsistent(catalogue);
    const CatalogueNode *measure = catalogue.findByNumber(5);
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(catalogue.lastByNumber(5), measure);
    EXPECT_EQ(catalogue.findByNumber(9999), nullptr);
    EXPECT_EQ(catalogue.lastByText(QStringLiteral("gibt es nicht")), nullptr);

    // A custom group whose entry repeats a text: the last one is found last.
    CatalogueNode *group = catalogue.appendChild(nullptr, QStringLiteral("Eigene Texte"), 0);
    catalogue.appendChild(group, QStringLiteral("Vorwort"), 0);
    CatalogueNode *second = catalogue.appendChild(group, QStringLiteral("Vorwort"), 0);
    CatalogueNode *numbered = catalogue.appendChild(group, QStringLiteral("Nachtrag"), 5);
    expectConsistent(catalogue);
    EXPECT_EQ(catalogue.lastByText(QStringLiteral("Vorwort")), second);
    EXPECT_EQ(catalogue.findByNumber(5), measure);
    EXPECT_EQ(catalogue.lastByNumber(5), numbered);

    catalogue.removeNode(second);
    catalogue.removeNode(numbered);
    expectConsistent(catalogue);
    EXPECT_EQ(catalogue.lastByNumber(5), measure);
    catalogue.removeNode(group);
    expectConsistent(catalogue);
    EXPECT_EQ(catalogue.findByText(QStringLiteral("Vorwort")), nullptr);
}
