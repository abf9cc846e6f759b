#pragma once

#include <QtGlobal>

class QPainter;
class QTextDocument;

namespace engine {

// Draws the part [top, top + height) of a laid-out document (screen units)
// with its top-left corner at the painter's origin, scaled by `scale` (a
// line taller than the page is reduced to fit).
//
// Qt's document layout paints whole blocks and, inside a block, also the
// line just above its clip; a clip hides those lines on paper but a PDF
// keeps their text in its text layer, where search and copy find the lines
// next to every page break twice. So the text is passed on only where its
// baseline lies inside the slice: the text layer holds what the page shows.
void drawDocumentSlice(QPainter &painter, const QTextDocument &document, qreal top, qreal height,
                       qreal widthUnits, qreal scale = 1);

} // namespace engine
