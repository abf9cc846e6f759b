#pragma once

#include "engine/prepareddocument.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>

class QPainter;
class QPaintDevice;

namespace engine {

struct PagePaintOptions {
    // Where pictures come from; by default pictureImage(). The PDF export
    // keeps recently decoded pictures so that one shown on many pages is
    // decoded and stored once.
    std::function<QImage(const PreparedPicture &)> pictureSource;
    // Lets an output replace a picture before it is drawn (the PDF export
    // reduces its resolution); gets the picture and its placed size in
    // screen units.
    std::function<QImage(const QImage &, const QSizeF &)> pictureFilter;
};

// Draws one prepared page. The painter's origin must be the top-left corner
// of the paper and its unit one screen unit (see scalePainterToUnits).
// pageIndex (0-based) and pageCount resolve the page counters.
void paintPreparedPage(QPainter &painter, const PreparedPage &page, int pageIndex, int pageCount,
                       const PagePaintOptions &options = {});

// The pieces of a page, for outputs that treat items one by one (the PDF
// writer marks each item's content for its structure): a text item, the
// thin grey outline of a picture whose file gave no picture, and where a
// picture of imageSize pixels stands inside its item's frame.
void paintTextItem(QPainter &painter, const PreparedItem &item, int pageIndex, int pageCount);
void paintEmptyFrame(QPainter &painter, const QRectF &rect);
QRectF pictureTarget(const PreparedItem &item, const QSize &imageSize);

// Scales a painter on device so that one unit is one screen unit.
void scalePainterToUnits(QPainter &painter, const QPaintDevice &device);

// A copy of a text document with the page counters replaced, keeping the
// formatting of the text around them.
std::shared_ptr<QTextDocument> resolveCounters(const QTextDocument &document, int pageIndex, int pageCount);

} // namespace engine
