#pragma once

#include <QtGlobal>

class QTextDocument;

namespace engine {

// Narrows tables whose fixed column widths add up to more than widthUnits
// (screen units): a landscape or Letter-width table of a word processor
// keeps all its columns, in their proportions, inside the text area instead
// of running over the page edge. Its text shrinks with it, and further until
// every column keeps its longest word whole; a table too wide even then is
// cut into groups of columns, one below the other, so that every cell
// reaches the page.
void fitTablesToWidth(QTextDocument &document, qreal widthUnits);

} // namespace engine
