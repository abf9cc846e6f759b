#pragma once

#include "engine/prepareddocument.h"

#include <vector>

class QPDF;
class QPDFObjectHandle;

// The ways through a PDF: its outline (the bookmarks) from the document's
// anchors, and destinations of links, both at the anchors' places.
namespace engine {

// A destination at y (screen units from the top) of page.
QPDFObjectHandle pdfDestination(QPDFObjectHandle page, qreal yUnits);

// The outline: one entry per anchor, nested by level under the nearest
// entry before it with a smaller level; the catalog opens it.
void addPdfOutline(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages, const PreparedDocument &document);

} // namespace engine
