#include "engine/layout/bandlayout.h"

#include "engine/layout/indexleaders.h"
#include "engine/layout/picturecache.h"
#include "engine/layout/rotatedcells.h"
#include "engine/layout/tablefit.h"
#include "engine/layout/textlayout.h"
#include "engine/layout/textparts.h"
#include "engine/layout/typography.h"

#include <QTextDocument>
#include <algorithm>
#include <optional>

namespace engine {
namespace {

// The items of a text laid out in parts (usually one), one below the other
// as the parts' text would stand in one document. A text that does not grow
// shows only what its frame holds: its first part.
std::vector<PreparedItem> textItems(const TemplateObject &object, std::vector<std::shared_ptr<QTextDocument>> parts)
{
    if (!object.grow)
        parts.resize(1);
    std::vector<PreparedItem> items;
    qreal top = object.rect.top();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            top += partGap(*items.back().text.document, *parts[i]);
        PreparedItem item;
        item.kind = PreparedItem::Kind::Text;
        item.name = object.name;
        item.rect = QRectF(object.rect.left(), top, object.rect.width(), documentHeight(*parts[i]));
        top = item.rect.bottom();
        item.text.document = std::move(parts[i]);
        items.push_back(std::move(item));
    }
    // The last part keeps the frame's designed height below the text, or
    // the frame's own height when it does not grow.
    QRectF &last = items.back().rect;
    last.setBottom(object.grow ? std::max(last.bottom(), object.rect.bottom()) : object.rect.bottom());
    return items;
}

std::vector<PreparedItem> layoutContent(const TemplateObject &object, LayoutCaches &caches);

std::vector<PreparedItem> layoutObject(const TemplateObject &object, LayoutCaches &caches)
{
    std::vector<PreparedItem> items = layoutContent(object, caches);
    for (PreparedItem &item : items) {
        item.role = object.role;
        item.alt = object.alt;
        item.table = object.table;
        if (object.role == ObjectRole::Toc && item.text.document)
            alignIndexLeaders(*item.text.document);
    }
    return items;
}

QRectF unitedRect(const std::vector<PreparedItem> &items)
{
    QRectF rect = items.front().rect;
    for (const PreparedItem &item : items)
        rect = rect.united(item.rect);
    return rect;
}

bool overlapsHorizontally(const QRectF &a, const QRectF &b);

// A text as a reader gets it: without the soft hyphens of its hyphenation.
QString plainText(const PreparedItem &item)
{
    return item.text.document ? item.text.document->toPlainText().remove(QChar::SoftHyphen).simplified() : QString();
}

// A picture's alternative text: what its alt attribute says (the text, or
// the text of the memo it names). Without one, a legend standing right
// below the picture is read there, after the figure: the figure is then
// described by the caption right above it, and by the legend only where
// there is no such caption.
void resolveAlternativeTexts(std::vector<PreparedItem> &items)
{
    for (PreparedItem &picture : items) {
        if (picture.kind != PreparedItem::Kind::Picture)
            continue;
        const PreparedItem *named = nullptr;
        const PreparedItem *below = nullptr;
        const PreparedItem *above = nullptr;
        for (const PreparedItem &other : items) {
            if (other.kind != PreparedItem::Kind::Text)
                continue;
            if (!picture.alt.isEmpty() && other.name == picture.alt)
                named = &other;
            if (!overlapsHorizontally(other.rect, picture.rect) || plainText(other).isEmpty())
                continue;
            if (other.rect.top() >= picture.rect.bottom() - 1 && (!below || other.rect.top() < below->rect.top()))
                below = &other;
            if (other.rect.bottom() <= picture.rect.top() + 1 &&
                (!above || other.rect.bottom() > above->rect.bottom()))
                above = &other;
        }
        if (named)
            picture.alt = plainText(*named);
        else if (picture.alt.isEmpty() && below)
            picture.alt = plainText(above ? *above : *below);
    }
}

std::vector<PreparedItem> layoutContent(const TemplateObject &object, LayoutCaches &caches)
{
    switch (object.kind) {
    case TemplateObject::Kind::Memo:
    case TemplateObject::Kind::SystemMemo: {
        if (hasPageCounters(object.text)) {
            // A page counter is resolved on the page the text stands on: such a
            // text is one item, of the one document its counters are resolved in.
            std::vector<PreparedItem> items =
                textItems(object, {caches.memos.parts(object, object.text, object.rect.width()).front()});
            PreparedItem &item = items.front();
            item.text.counterTemplate = object.text;
            // The counters' placeholders are longer than the numbers they
            // stand for: measure with three-digit numbers instead.
            QString sample = object.text;
            sample.replace(QLatin1String("[PAGE#]"), QLatin1String("999"));
            sample.replace(QLatin1String("[TOTALPAGES#]"), QLatin1String("999"));
            const qreal needed = partsHeight(caches.memos.parts(object, sample, object.rect.width()));
            item.rect.setHeight(object.grow ? std::max(object.rect.height(), needed) : object.rect.height());
            return items;
        }
        return textItems(object, caches.memos.parts(object, object.text, object.rect.width()));
    }
    case TemplateObject::Kind::Rich: {
        std::unique_ptr<QTextDocument> document(object.richDocument ? object.richDocument->clone()
                                                                    : new QTextDocument);
        if (object.richDocument)
            document->setIndentWidth(object.richDocument->indentWidth());
        // A null page size holds the layout back: registering the handler
        // makes the document's layout, which would lay the copy out at once
        // on the screen's metrics, only to be laid out again on the engine's.
        document->setPageSize(QSizeF(0, 0));
        registerTurnedText(*document);
        turnVerticalCells(*document);
        // Tables are fitted to the words as they will be laid out: a number
        // and its unit are one word.
        typesetGerman(*document);
        fitTablesToWidth(*document, object.rect.width());
        return textItems(object, layOutInParts(std::move(document), object.rect.width()));
    }
    case TemplateObject::Kind::Picture:
        break;
    }
    PreparedItem item;
    item.kind = PreparedItem::Kind::Picture;
    item.name = object.name;
    item.rect = object.rect;
    item.picture.sourcePath = object.fileLink;
    item.picture.keepAspect = object.keepAspect;
    item.picture.center = object.center;
    const PictureCache::Picture picture = caches.pictures.load(object.fileLink, object.rect.size());
    item.picture.encoded = picture.bytes;
    item.picture.pixelSize = picture.pixelSize;
    item.picture.problem = picture.problem;
    return {item};
}

bool overlapsHorizontally(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right();
}

// Whether `above` is among the nearest objects above `object`: above it,
// overlapping it horizontally, and with no third such object in between
// that overlaps both. Only the nearest ones decide how far an object moves
// in a collapsing band, so that a hidden object's lost space reaches the
// objects below it even when something further up has grown.
bool isNearestAbove(const std::vector<const TemplateObject *> &objects, size_t above, size_t object)
{
    constexpr qreal tolerance = 0.01;
    const QRectF &a = objects[above]->rect;
    const QRectF &o = objects[object]->rect;
    for (size_t k = 0; k < object; ++k) {
        const QRectF &b = objects[k]->rect;
        if (k != above && a.bottom() <= b.top() + tolerance && b.bottom() <= o.top() + tolerance &&
            overlapsHorizontally(a, b) && overlapsHorizontally(b, o))
            return false;
    }
    return true;
}

} // namespace

bool hasPageCounters(const QString &text)
{
    return text.contains(QLatin1String("[PAGE#]")) || text.contains(QLatin1String("[TOTALPAGES#]"));
}

LaidOutBand layoutBand(const TemplateBand &band, LayoutCaches &caches)
{
    LaidOutBand result;
    result.allowSplit = band.allowSplit;
    result.keepWithNext = band.keepWithNext;
    const bool collapse = band.collapseHidden;
    std::vector<const TemplateObject *> objects;
    for (const TemplateObject &object : band.objects) {
        if (object.visible || collapse)
            objects.push_back(&object);
    }
    std::stable_sort(objects.begin(), objects.end(), [](const TemplateObject *a, const TemplateObject *b) {
        return a->rect.top() < b->rect.top();
    });

    constexpr qreal tolerance = 0.01;
    qreal lowestDesigned = 0;
    qreal lowestPlaced = 0;
    // Where each object ended up; a hidden object of a collapsing band
    // stands there with no height and is not printed.
    std::vector<QRectF> placed;
    for (size_t n = 0; n < objects.size(); ++n) {
        const TemplateObject *object = objects[n];
        // An object moves down by as much as the objects above it have
        // pushed their lower edge down (in a collapsing band: up, by as much
        // as hidden objects right above it gave up).
        std::optional<qreal> shift;
        qreal nearestBottom = object->rect.top();
        bool aboveFound = false;
        for (size_t i = 0; i < n; ++i) {
            const TemplateObject &above = *objects[i];
            if (above.rect.bottom() > object->rect.top() + tolerance ||
                !overlapsHorizontally(above.rect, object->rect))
                continue;
            if (collapse && !isNearestAbove(objects, i, n))
                continue;
            const qreal moved = placed[i].bottom() - above.rect.bottom();
            shift = shift ? std::max(*shift, moved) : moved;
            nearestBottom = aboveFound ? std::max(nearestBottom, above.rect.bottom()) : above.rect.bottom();
            aboveFound = true;
        }
        std::vector<PreparedItem> items;
        QRectF rect;
        if (object->visible) {
            items = layoutObject(*object, caches);
            rect = unitedRect(items);
        } else {
            // A hidden object gives up its height and the gap above it.
            rect = QRectF(object->rect.left(), std::min(nearestBottom, object->rect.top()), object->rect.width(), 0);
        }
        const qreal by = collapse ? shift.value_or(0) : std::max<qreal>(0, shift.value_or(0));
        rect.translate(0, by);
        placed.push_back(rect);
        lowestDesigned = std::max(lowestDesigned, object->rect.bottom());
        lowestPlaced = std::max(lowestPlaced, rect.bottom());
        for (PreparedItem &item : items) {
            item.rect.translate(0, by);
            item.bandRole = band.role;
            result.items.push_back(std::move(item));
        }
    }
    resolveAlternativeTexts(result.items);
    const qreal spaceBelow = std::max<qreal>(0, band.height - lowestDesigned);
    result.height = collapse ? lowestPlaced + spaceBelow : std::max(band.height, lowestPlaced + spaceBelow);
    return result;
}

} // namespace engine
