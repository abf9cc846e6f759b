#pragma once

#include "engine/prepareddocument.h"

#include <QByteArray>
#include <vector>

// The ways through a PDF: its outline (the bookmarks) from the document's
// anchors, and destinations of links, both at the anchors' places.
namespace engine {

class PdfFile;

// The page objects of a PDF by page index, with the pages' heights.
struct PdfPages {
    std::vector<int> objects;
    std::vector<qreal> heightsPoints;
};

// A destination at y (screen units from the top) of page.
QByteArray pdfDestination(const PdfPages &pages, int page, qreal yUnits);

// The outline: one entry per anchor, nested by level under the nearest
// entry before it with a smaller level. Returns the number of its root
// object, 0 when the document has no anchors on its pages.
int writePdfOutline(PdfFile &file, const PdfPages &pages, const PreparedDocument &document);

} // namespace engine
