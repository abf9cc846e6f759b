#pragma once

#include "engine/flow/flowmodel.h"

// The flow document of a prepared document, built from its bands as the
// layout received them (PreparedDocument::bands):
// - a template page begins a new page: a page break, or a new section where
//   page size, margins or the footer change;
// - a band whose objects stand one above the other gives paragraphs, each
//   keeping its distance from what stands above it;
// - objects side by side give one table row with a grid of its own, except
//   a band that may split between pages, whose columns of text become a
//   section of as many columns, so that text flows from column to column;
// - consecutive table-row bands give one table over the union of their
//   columns' edges, a cell spanning the columns it covers;
// - a list band pairs each label with its item in one paragraph;
// - an index band with its lines gives one paragraph per line: a right tab
//   with a dot leader and a PAGEREF field to the entry's bookmark;
// - anchors become bookmarks of the first paragraph at or below them;
// - heading roles become heading styles as the band's heading levels say.
namespace engine::flow {

Document buildFlowDocument(const PreparedDocument &prepared);

} // namespace engine::flow
