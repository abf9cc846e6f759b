#include "engine/layout/bandlayout.h"

#include "engine/layout/picturecache.h"
#include "engine/layout/tablefit.h"
#include "engine/layout/textlayout.h"

#include <QTextDocument>
#include <algorithm>

namespace engine {
namespace {

PreparedItem textItem(const TemplateObject &object, std::shared_ptr<QTextDocument> document)
{
    PreparedItem item;
    item.kind = PreparedItem::Kind::Text;
    item.name = object.name;
    item.rect = object.rect;
    const qreal needed = documentHeight(*document);
    if (object.grow)
        item.rect.setHeight(std::max(object.rect.height(), needed));
    item.text.document = std::move(document);
    return item;
}

PreparedItem layoutObject(const TemplateObject &object, PictureCache &pictures)
{
    switch (object.kind) {
    case TemplateObject::Kind::Memo:
    case TemplateObject::Kind::SystemMemo: {
        PreparedItem item = textItem(object, buildMemoDocument(object, object.text, object.rect.width()));
        if (hasPageCounters(object.text)) {
            item.text.counterTemplate = object.text;
            // The counters' placeholders are longer than the numbers they
            // stand for: measure with three-digit numbers instead.
            QString sample = object.text;
            sample.replace(QLatin1String("[PAGE#]"), QLatin1String("999"));
            sample.replace(QLatin1String("[TOTALPAGES#]"), QLatin1String("999"));
            const qreal needed = documentHeight(*buildMemoDocument(object, sample, object.rect.width()));
            item.rect.setHeight(object.grow ? std::max(object.rect.height(), needed) : object.rect.height());
        }
        return item;
    }
    case TemplateObject::Kind::Rich: {
        std::shared_ptr<QTextDocument> document(object.richDocument ? object.richDocument->clone()
                                                                    : new QTextDocument);
        if (object.richDocument)
            document->setIndentWidth(object.richDocument->indentWidth());
        fitTablesToWidth(*document, object.rect.width());
        attachToLayoutDevice(*document, object.rect.width());
        return textItem(object, std::move(document));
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
    const PictureCache::Picture picture = pictures.load(object.fileLink, object.rect.size());
    item.picture.encoded = picture.bytes;
    item.picture.pixelSize = picture.pixelSize;
    return item;
}

bool overlapsHorizontally(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right();
}

} // namespace

bool hasPageCounters(const QString &text)
{
    return text.contains(QLatin1String("[PAGE#]")) || text.contains(QLatin1String("[TOTALPAGES#]"));
}

LaidOutBand layoutBand(const TemplateBand &band, PictureCache &pictures)
{
    LaidOutBand result;
    result.allowSplit = band.allowSplit;
    std::vector<const TemplateObject *> objects;
    for (const TemplateObject &object : band.objects) {
        if (object.visible)
            objects.push_back(&object);
    }
    std::stable_sort(objects.begin(), objects.end(), [](const TemplateObject *a, const TemplateObject *b) {
        return a->rect.top() < b->rect.top();
    });

    constexpr qreal tolerance = 0.01;
    qreal lowestDesigned = 0;
    qreal lowestPlaced = 0;
    for (const TemplateObject *object : objects) {
        PreparedItem item = layoutObject(*object, pictures);
        // An object moves down by as much as the objects above it have
        // pushed their lower edge down.
        qreal shift = 0;
        for (size_t i = 0; i < result.items.size(); ++i) {
            const TemplateObject &above = *objects[i];
            if (above.rect.bottom() <= object->rect.top() + tolerance &&
                overlapsHorizontally(above.rect, object->rect))
                shift = std::max(shift, result.items[i].rect.bottom() - above.rect.bottom());
        }
        item.rect.translate(0, shift);
        lowestDesigned = std::max(lowestDesigned, object->rect.bottom());
        lowestPlaced = std::max(lowestPlaced, item.rect.bottom());
        result.items.push_back(std::move(item));
    }
    const qreal spaceBelow = std::max<qreal>(0, band.height - lowestDesigned);
    result.height = std::max(band.height, lowestPlaced + spaceBelow);
    return result;
}

} // namespace engine
