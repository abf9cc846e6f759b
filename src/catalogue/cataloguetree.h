#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <memory>
#include <vector>

// One node of the measure catalogue. The number says what the node is:
// 0 a plain inner node (or a custom text entry), 1..88 a measure,
// 100 a building-component category, 901..903 anchors for iSFP-only measures.
struct CatalogueNode {
    QString text;
    int number = 0;
    // A category that is not offered shows no children and cannot be
    // expanded; its children stay in the tree (and keep their positions).
    bool childrenOffered = true;
    CatalogueNode *parent = nullptr;
    std::vector<std::unique_ptr<CatalogueNode>> children;

    bool hasChildren() const { return !children.empty(); }
    int row() const;
};

namespace catalogue {
inline constexpr int kCategoryNumber = 100;
inline constexpr int kFirstMeasureAbsoluteIndex = 4; // "Vorgehängte hinterlüftete Fassade (VHF)" [1]
} // namespace catalogue

// The catalogue as an item model: the fixed measure tree under
// "Maßnahmenkatalog" plus the custom groups appended after it. Positions
// ("absolute indexes") count every node in depth-first pre-order from 0,
// hidden ones included, as the report file and the highlight rely on them.
class CatalogueTree : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int NumberRole = Qt::UserRole + 1;

    explicit CatalogueTree(QObject *parent = nullptr); // loads the built-in catalogue
    ~CatalogueTree() override;

    // Parses the indented "- text [number]" form of the built-in catalogue.
    static std::unique_ptr<CatalogueNode> parse(const QString &text);

    const CatalogueNode *invisibleRoot() const { return m_root.get(); }
    CatalogueNode *topLevel(int i) const;
    int topLevelCount() const;

    int nodeCount() const;
    int absoluteIndexOf(const CatalogueNode *node) const; // -1 when not in the tree
    CatalogueNode *nodeAt(int absoluteIndex) const;       // nullptr when out of range
    int levelOf(const CatalogueNode *node) const;         // 0 for top-level nodes

    // First node in full order with that number / text; nullptr when none.
    CatalogueNode *findByNumber(int number) const;
    CatalogueNode *findByText(const QString &text) const;
    // Last node in full order with that number / text; nullptr when none.
    CatalogueNode *lastByNumber(int number) const;
    CatalogueNode *lastByText(const QString &text) const;

    CatalogueNode *appendChild(CatalogueNode *parent, const QString &text, int number); // parent nullptr = top level
    void removeNode(CatalogueNode *node);
    void setChildrenOffered(CatalogueNode *node, bool offered);

    QModelIndex indexOf(const CatalogueNode *node) const;
    CatalogueNode *nodeOf(const QModelIndex &index) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // The positions of all nodes and the nodes of each number and text,
    // made when first asked for after a change: a report of thousands of
    // entries looks each one up, which must not walk the tree every time.
    struct Index;
    const Index &index() const;
    void forgetIndex();

    std::unique_ptr<CatalogueNode> m_root;
    mutable std::unique_ptr<Index> m_index;
};
