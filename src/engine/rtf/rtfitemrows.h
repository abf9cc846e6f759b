#pragma once

#include "engine/prepareddocument.h"

#include <vector>

// Reading order of prepared items for flowing output: items of one band
// row that stand side by side become the columns of one row; everything
// else is a row with a single column, flowing one item after the other.
namespace engine::rtf {

struct ItemColumn {
    std::vector<const PreparedItem *> items; // top to bottom
    qreal left = 0;                          // screen units on the page
    qreal right = 0;
};

struct ItemRow {
    std::vector<ItemColumn> columns;
    qreal top = 0;
    qreal bottom = 0;
};

// Consecutive items with the same bandRow form a row; within it, items
// whose horizontal extents do not overlap are separate columns.
std::vector<ItemRow> groupItemRows(const std::vector<PreparedItem> &items);

} // namespace engine::rtf
