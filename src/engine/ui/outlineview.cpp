/*
 * Builds a two-column tree from the prepared document's anchors, each row holding a title and a
 * 1-based page number, nested by anchor level. Each item stores its anchor's 0-based page and
 * height, so that clicking or activating it emits placeChosen. Anchors whose page lies outside the
 * document are left out of the tree and never become parents.
 */
#include "engine/ui/outlineview.h"

#include <QHeaderView>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Item data roles on column 0: the anchor's 0-based page and its y, which are read back when an
// entry is chosen.
enum Role { PageRole = Qt::UserRole, HeightRole };

} // namespace

OutlineView::OutlineView(const PreparedDocument &document, QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setAccessibleName(tr("Gliederung"));
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Nested as the PDF outline: under the nearest entry before it with a
    // smaller level.
    std::vector<std::pair<QTreeWidgetItem *, int>> open; // item and its level
    const int pages = int(document.pages.size());
    for (const PreparedAnchor &anchor : document.anchors) {
        if (anchor.page < 0 || anchor.page >= pages)
            continue;
        // open holds the current chain of ancestors, and entries at the same or a deeper level are
        // closed first. Levels 0, 1, 1, 0 give A, then B under A, then C under A, then D at the
        // top.
        while (!open.empty() && open.back().second >= anchor.level)
            open.pop_back();
        const QStringList columns{anchor.title, QString::number(anchor.page + 1)};
        auto *item = open.empty() ? new QTreeWidgetItem(this, columns) : new QTreeWidgetItem(open.back().first, columns);
        item->setData(0, PageRole, anchor.page);
        item->setData(0, HeightRole, anchor.y);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(0, tr("%1 (Seite %2)").arg(anchor.title).arg(anchor.page + 1));
        open.emplace_back(item, anchor.level);
    }
    expandAll();
    const auto choose = [this](QTreeWidgetItem *item) {
        if (item)
            emit placeChosen(item->data(0, PageRole).toInt(), item->data(0, HeightRole).toReal());
    };
    connect(this, &QTreeWidget::itemClicked, this, choose);
    connect(this, &QTreeWidget::itemActivated, this, choose);
}

QTreeWidgetItem *OutlineView::entryTitled(const QString &title) const
{
    // findItems searches column 0 only, so page numbers never match, and the first hit in the
    // returned list is used.
    const QList<QTreeWidgetItem *> found = findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace engine
