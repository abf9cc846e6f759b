#pragma once

#include <QTextFormat>

// Properties that the RTF reader leaves on a document's formats for the
// layout, where Qt's own formats have no word for what the source meant.
namespace engine {

// On a table cell's format: a word processor sets the cell's text on its
// side (Word's vertical header cells), as a VerticalText value. The layout
// draws such a cell's lines turned (rotatedcells.h).
enum class VerticalText { None = 0, BottomToTop = 1, TopToBottom = 2 };
constexpr int kVerticalCellProperty = QTextFormat::UserProperty + 0x5254;
// On such a cell's format: the least height of its row (\trrh), in screen units.
constexpr int kRowHeightProperty = QTextFormat::UserProperty + 0x5255;

// On a character format: the language its text is written in (\lang), as
// a BCP 47 tag ("en-US"); the PDF marks text in another language than the
// document's with it, so that a screen reader reads it in its own.
constexpr int kLanguageProperty = QTextFormat::UserProperty + 0x5256;

} // namespace engine
