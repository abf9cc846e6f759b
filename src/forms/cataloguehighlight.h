#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class CatalogueTree;

// Paints the catalogue leaf selected last with a yellow background. The
// highlight follows that leaf while nodes are removed or put back around it
// (the text-base switch), and goes when the leaf itself leaves the tree.
// A leaf is a node without children of its own: the categories that the
// BBSR text base closes stay categories.
class CatalogueHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CatalogueHighlightDelegate(const CatalogueTree &model, const QPersistentModelIndex &highlighted,
                               QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const CatalogueTree &m_model;
    const QPersistentModelIndex &m_highlighted;
};
