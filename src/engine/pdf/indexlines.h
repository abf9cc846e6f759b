#pragma once

#include "engine/prepareddocument.h"

#include <deque>
#include <vector>

// An index drawn line by line. Its captions and its page numbers are two
// texts side by side (objects with the role toc); drawn one after the
// other, every reader that takes the text in the order it is drawn (text
// extraction, copy and paste, pdf.js) would get all captions, then all
// numbers. Each toc text of a band row is therefore cut into one slice per
// paragraph, and the slices are drawn line by line, left to right: each
// caption with its number.
namespace engine {

// order: a page's items in reading order. Returns it with the toc texts
// replaced by their slices, which are kept in slices.
std::vector<const PreparedItem *> indexLinesTogether(const std::vector<const PreparedItem *> &order,
                                                     std::deque<PreparedItem> &slices);

} // namespace engine
