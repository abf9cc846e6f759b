#pragma once

#include <QStringList>
#include <QTextFormat>

// Properties that the RTF reader and the layout leave on a document's
// formats, where Qt's own formats have no word for what the source meant.
namespace engine {

// On a table cell's format: a word processor sets the cell's text on its
// side (Word's vertical header cells), as a VerticalText value. The layout
// draws such a cell's lines turned (rotatedcells.h).
enum class VerticalText { None = 0, BottomToTop = 1, TopToBottom = 2 };
constexpr int kVerticalCellProperty = QTextFormat::UserProperty + 0x5254;
// On such a cell's format: the least height of its row (\trrh), in screen units.
constexpr int kRowHeightProperty = QTextFormat::UserProperty + 0x5255;
// On a paragraph's format: it is a piece of the paragraph before, cut off
// because the whole was too long to lay out (textparts.h). Readers of the
// structure take both as one paragraph.
constexpr int kContinuedParagraphProperty = QTextFormat::UserProperty + 0x5256;
// On a paragraph's format: it stays on one page with the paragraph after
// it (\keepn), as a custom text's author asked; word processors get it back.
constexpr int kKeepWithNextProperty = QTextFormat::UserProperty + 0x525A;
// On a character format: the characters are the dotted leader of an index
// line, decoration between its caption and its number.
constexpr int kLeaderProperty = QTextFormat::UserProperty + 0x5257;

// On a character format: its font families once more, as one string. Qt
// hashes a format's list of families by the list's type alone, so formats
// that differ only in their font all fall into one bucket of a document's
// format table: a text of thousands of fonts, each used once, cost the
// square of their number to read, to copy (QTextDocument::clone, as the
// layout does) and to lay out. A string is hashed by its content. Nothing
// reads it back.
constexpr int kFontFamiliesKeyProperty = QTextFormat::UserProperty + 0x5259;

// Gives format its font families, with the key above.
inline void setFontFamiliesOf(QTextCharFormat &format, const QStringList &families)
{
    format.setFontFamilies(families);
    format.setProperty(kFontFamiliesKeyProperty, families.join(QLatin1Char('\n')));
}

// On a character format: the language its text is written in (\lang), as
// a BCP 47 tag ("en-US"); the PDF marks text in another language than the
// document's with it, so that a screen reader reads it in its own.
constexpr int kLanguageProperty = QTextFormat::UserProperty + 0x5256;

} // namespace engine
