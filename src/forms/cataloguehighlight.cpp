#include "forms/cataloguehighlight.h"

#include "catalogue/cataloguetree.h"

#include <QPainter>

CatalogueHighlightDelegate::CatalogueHighlightDelegate(const CatalogueTree &model,
                                                       const QPersistentModelIndex &highlighted, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_highlighted(highlighted)
{
}

void CatalogueHighlightDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const CatalogueNode *node = m_model.nodeOf(index);
    const bool selectedLeaf = (option.state & QStyle::State_Selected) && node && !node->hasChildren();
    const bool highlighted = node && m_highlighted.isValid() && index == m_highlighted;
    if (!selectedLeaf && !highlighted) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The base paint recomputes the item's own background from the model,
    // so the yellow goes down first and the item is drawn unselected on top.
    painter->fillRect(option.rect, Qt::yellow);
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_Selected;
    if (selectedLeaf)
        opt.palette.setColor(QPalette::Text, Qt::black);
    QStyledItemDelegate::paint(painter, opt, index);
}
