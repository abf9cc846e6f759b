#pragma once

#include <QTextFormat>

// Properties that the RTF reader leaves on a document's formats for the
// layout, where Qt's own formats have no word for what the source meant.
namespace engine {

// On a table cell's format: a word processor sets the cell's text on its
// side (Word's vertical header cells). The layout keeps such a column wide
// enough for the cell's longest word.
constexpr int kVerticalCellProperty = QTextFormat::UserProperty + 0x5254;

} // namespace engine
