#include "engine/rtf/rtfitemrows.h"

#include <algorithm>

namespace engine::rtf {

namespace {

// Frames that touch or overlap by less than this still count as side by side.
constexpr qreal kOverlapTolerance = 1.0;

ItemRow rowOf(std::vector<const PreparedItem *> items)
{
    ItemRow row;
    row.top = items.front()->rect.top();
    row.bottom = items.front()->rect.bottom();
    for (const PreparedItem *item : items) {
        row.top = qMin(row.top, item->rect.top());
        row.bottom = qMax(row.bottom, item->rect.bottom());
    }
    std::vector<const PreparedItem *> byLeft = items;
    std::stable_sort(byLeft.begin(), byLeft.end(), [](const PreparedItem *a, const PreparedItem *b) {
        return a->rect.left() < b->rect.left();
    });
    for (const PreparedItem *item : byLeft) {
        if (row.columns.empty() || item->rect.left() >= row.columns.back().right - kOverlapTolerance) {
            row.columns.push_back(ItemColumn{{item}, item->rect.left(), item->rect.right()});
            continue;
        }
        ItemColumn &column = row.columns.back();
        column.items.push_back(item);
        column.right = qMax(column.right, item->rect.right());
    }
    if (row.columns.size() == 1) {
        // One column keeps the items in their reading order.
        row.columns.front().items = items;
        return row;
    }
    for (ItemColumn &column : row.columns)
        std::stable_sort(
            column.items.begin(), column.items.end(),
            [](const PreparedItem *a, const PreparedItem *b) { return a->rect.top() < b->rect.top(); });
    return row;
}

} // namespace

std::vector<ItemRow> groupItemRows(const std::vector<PreparedItem> &items)
{
    std::vector<ItemRow> rows;
    size_t i = 0;
    while (i < items.size()) {
        std::vector<const PreparedItem *> group{&items[i]};
        size_t j = i + 1;
        while (j < items.size() && items[j].bandRow == items[i].bandRow)
            group.push_back(&items[j++]);
        ItemRow row = rowOf(group);
        if (row.columns.size() == 1) {
            // Items stacked within one band row flow as rows of their own,
            // so that each keeps its own distance to the one above.
            for (const PreparedItem *item : row.columns.front().items)
                rows.push_back(rowOf({item}));
        } else {
            rows.push_back(std::move(row));
        }
        i = j;
    }
    return rows;
}

} // namespace engine::rtf
