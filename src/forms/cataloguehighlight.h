#pragma once

#include <QStyledItemDelegate>

class CatalogueTree;

// Paints the catalogue leaf selected last with a yellow background. The
// highlight is kept by absolute position, so after nodes are removed or
// put back it may land on another node until the next leaf is selected.
class CatalogueHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CatalogueHighlightDelegate(const CatalogueTree &model, const int &highlightedNode, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const CatalogueTree &m_model;
    const int &m_highlighted;
};
