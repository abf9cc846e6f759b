#pragma once

#include "engine/layout/picturecache.h"
#include "engine/layout/textlayout.h"
#include "engine/prepareddocument.h"
#include "engine/template/templatemodel.h"

#include <vector>

namespace engine {

// What the layout of one prepared document keeps from band to band: the
// pictures' headers and the documents of short memo texts.
struct LayoutCaches {
    PictureCache pictures;
    MemoDocuments memos;
    void clear()
    {
        pictures.clear();
        memos.clear();
    }
};

// One band laid out on its own: its items with rectangles relative to the
// band's top-left corner (screen units) and the height the band needs.
// Growing memos and rich views take the height of their text; objects
// below a grown object (and overlapping it horizontally) move down with it;
// the band grows so that everything fits and keeps its designed space
// below the lowest object.
struct LaidOutBand {
    qreal height = 0;
    bool allowSplit = false;
    bool keepWithNext = false;
    std::vector<PreparedItem> items;
};

LaidOutBand layoutBand(const TemplateBand &band, LayoutCaches &caches);

// Whether a memo text holds a page counter that outputs resolve per page.
bool hasPageCounters(const QString &text);

} // namespace engine
