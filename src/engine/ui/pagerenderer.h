#pragma once

#include "engine/paint/pagepainter.h"
#include "engine/prepareddocument.h"

#include <QCache>
#include <QImage>
#include <QSizeF>

namespace engine {

// Paints pages of a prepared document into images for the screen, at any
// zoom: the big pages of the view and the thumbnails beside them share it,
// and so share the photos it decoded last (a photo is decoded when its page
// first comes into sight and kept while its neighbours are shown).
class PageRenderer {
public:
    explicit PageRenderer(const PreparedDocument &document);

    int pageCount() const { return int(m_document.pages.size()); }
    QSizeF pageSizeUnits(int index) const; // screen units
    // Page index (0-based) at zoom screen pixels per screen unit, for a
    // screen of the given pixel ratio.
    QImage render(int index, qreal zoom, qreal pixelRatio) const;

private:
    const PreparedDocument &m_document;
    mutable QCache<quintptr, QImage> m_pictures;
    PagePaintOptions m_options;
};

} // namespace engine
