#include "engine/prepareddocument.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace engine {

QString resolvePageCounters(const QString &counterTemplate, int pageIndex, int pageCount)
{
    QString text = counterTemplate;
    text.replace(QStringLiteral("[PAGE#]"), QString::number(pageIndex + 1));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
    return text;
}

void movePagesToFront(PreparedDocument &document, int first)
{
    const int count = int(document.pages.size());
    if (first <= 0 || first >= count)
        return;
    std::rotate(document.pages.begin(), document.pages.begin() + first, document.pages.end());
    const auto moved = [first, count](int page) { return page >= first ? page - first : page + count - first; };
    for (PreparedAnchor &anchor : document.anchors)
        anchor.page = moved(anchor.page);
    for (PreparedLink &link : document.links)
        link.page = moved(link.page);
    std::stable_sort(document.anchors.begin(), document.anchors.end(),
                     [](const PreparedAnchor &a, const PreparedAnchor &b) {
                         return a.page != b.page ? a.page < b.page : a.y < b.y;
                     });
}

void removePagesFrom(PreparedDocument &document, int first)
{
    if (first < 0 || first >= int(document.pages.size()))
        return;
    document.pages.erase(document.pages.begin() + first, document.pages.end());
    std::erase_if(document.anchors, [first](const PreparedAnchor &a) { return a.page >= first; });
    std::erase_if(document.links, [first](const PreparedLink &l) { return l.page >= first; });
}

QImage pictureImage(const PreparedPicture &picture)
{
    if (!picture.image.isNull() || !picture.encoded)
        return picture.image;
    QBuffer buffer;
    buffer.setData(*picture.encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (picture.pixelSize.isValid() && picture.pixelSize != reader.size())
        reader.setScaledSize(picture.pixelSize);
    return reader.read();
}

} // namespace engine
