#pragma once

#include <QSizeF>
#include <QStringList>

class QTextDocument;
class QTextFormat;

// Word's vertical table cells (\cltxbtlr, \cltxtbrl), whose text runs up
// or down the cell: Qt's documents know no turned text, so the layout puts
// each such cell's lines into one object that takes the room the turned
// lines need (as wide as their lines are high, as high as the longest line
// or the row's least height) and draws them turned.
namespace engine {

// Replaces the content of every cell of document marked vertical by the
// RTF reader (kVerticalCellProperty) by one such object.
void turnVerticalCells(QTextDocument &document);

// Lets document's layout size and draw those objects. Needed once for each
// document that holds them (a copy has a layout of its own), before it is
// laid out.
void registerTurnedText(QTextDocument &document);

// Whether format is the format of such an object, and the lines it shows:
// outputs that write text rather than drawings (RTF, search) take them.
bool isTurnedText(const QTextFormat &format);
QStringList turnedLines(const QTextFormat &format);

// The room such an object takes in the text, in screen units.
QSizeF turnedTextSize(const QTextFormat &format);

} // namespace engine
