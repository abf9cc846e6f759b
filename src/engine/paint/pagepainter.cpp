/*
 * Paints a prepared page item by item. Pictures come from an optional source, pass an optional
 * filter and are placed in their frame; text is drawn through drawDocumentSlice. paintPreparedPage
 * draws the page's items and then its footer, each in list order, so later items paint over
 * earlier ones. Page counters are replaced in a fresh copy made by resolveCounters for each call,
 * so the shared prepared document is never edited and serves every page.
 */
#include "engine/paint/pagepainter.h"

#include "engine/template/templatemodel.h"
#include "engine/layout/rotatedcells.h"
#include "engine/layout/textlayout.h"
#include "engine/paint/documentslice.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace engine {
namespace {

// Each search resumes at the cursor, which sits after the text just inserted, so the inserted text
// is not searched again. A null cursor means no match is left.
void replaceAll(QTextDocument &document, const QString &what, const QString &with)
{
    QTextCursor cursor = document.find(what);
    while (!cursor.isNull()) {
        cursor.insertText(with);
        cursor = document.find(what, cursor);
    }
}

} // namespace

// Width and height are divided by the scale because drawDocumentSlice takes them in document units
// and scales them back. Example: a frame 100 units high with scale 0.5 shows 200 units of the
// document.
void paintTextItem(QPainter &painter, const PreparedItem &item, int pageIndex, int pageCount)
{
    if (!item.text.document)
        return;
    std::shared_ptr<QTextDocument> document = item.text.document;
    // The copy is made only when the text has counters; otherwise the shared document is drawn as
    // it is.
    if (!item.text.counterTemplate.isEmpty())
        document = resolveCounters(*document, pageIndex, pageCount);
    painter.save();
    painter.translate(item.rect.topLeft());
    drawDocumentSlice(painter, *document, item.text.documentTop, item.rect.height() / item.text.scale,
                      item.rect.width() / item.text.scale, item.text.scale);
    painter.restore();
}

void paintEmptyFrame(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setPen(QPen(QColor(190, 190, 190), 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

// Without keepAspect the picture fills item.rect. With it, 400×200 pixels in a 100×100 frame
// become 100×50 at the frame's top-left, or centred vertically when center is set.
QRectF pictureTarget(const PreparedItem &item, const QSize &imageSize)
{
    QRectF target = item.rect;
    if (item.picture.keepAspect) {
        // The prepared pixel size gives the aspect; the image may be an
        // output's stand-in for the picture.
        const QSize pixels = item.picture.pixelSize.isValid() ? item.picture.pixelSize : imageSize;
        QSizeF size = QSizeF(pixels).scaled(item.rect.size(), Qt::KeepAspectRatio);
        target.setSize(size);
        if (item.picture.center)
            target.moveCenter(item.rect.center());
    }
    return target;
}

namespace {

void paintPicture(QPainter &painter, const PreparedItem &item, const PagePaintOptions &options)
{
    // When the options give no source, pictureImage() loads the picture.
    const QImage image =
        options.pictureSource ? options.pictureSource(item.picture) : pictureImage(item.picture);
    if (image.isNull()) {
        // The file was missing or unreadable: an empty frame shows where the
        // picture belongs without inventing content.
        paintEmptyFrame(painter, item.rect);
        return;
    }
    const QRectF target = pictureTarget(item, image.size());
    // The filter gets the placed size in screen units, not the frame's size.
    const QImage drawn = options.pictureFilter ? options.pictureFilter(image, target.size()) : image;
    painter.save();
    // Set inside save() so that the smoothing used for scaled images ends with this picture.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, drawn);
    painter.restore();
}

void paintItems(QPainter &painter, const std::vector<PreparedItem> &items, int pageIndex, int pageCount,
                const PagePaintOptions &options)
{
    for (const PreparedItem &item : items) {
        if (item.kind == PreparedItem::Kind::Picture)
            paintPicture(painter, item, options);
        else
            paintTextItem(painter, item, pageIndex, pageCount);
    }
}

} // namespace

std::shared_ptr<QTextDocument> resolveCounters(const QTextDocument &document, int pageIndex, int pageCount)
{
    std::shared_ptr<QTextDocument> copy(document.clone());
    // The numbers go in before the copy is laid out (a null page size
    // holds its layout back), in one edit block: each insertion into a
    // laid-out text laid its paragraph out again.
    copy->setPageSize(QSizeF(0, 0));
    registerTurnedText(*copy);
    QTextCursor edit(copy.get());
    edit.beginEditBlock();
    // pageIndex is 0-based: page 3 of 10 has pageIndex 2, which writes "3" and "10".
    replaceAll(*copy, QStringLiteral("[PAGE#]"), QString::number(pageIndex + 1));
    replaceAll(*copy, QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
    edit.endEditBlock();
    // The copy is laid out at the original's text width. textWidth() is in layout units, so it is
    // divided by kLayoutScale first.
    attachToLayoutDevice(*copy, document.textWidth() / kLayoutScale);
    return copy;
}

void scalePainterToUnits(QPainter &painter, const QPaintDevice &device)
{
    // One unit becomes logicalDpi / kScreenUnitsPerInch device pixels. For example, a device at
    // twice kScreenUnitsPerInch dpi gets a scale of 2 on that axis.
    painter.scale(device.logicalDpiX() / kScreenUnitsPerInch, device.logicalDpiY() / kScreenUnitsPerInch);
}

void paintPreparedPage(QPainter &painter, const PreparedPage &page, int pageIndex, int pageCount,
                       const PagePaintOptions &options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintItems(painter, page.items, pageIndex, pageCount, options);
    // The footer is painted last, so it lies on top of the page's items.
    paintItems(painter, page.footer, pageIndex, pageCount, options);
    painter.restore();
}

} // namespace engine
