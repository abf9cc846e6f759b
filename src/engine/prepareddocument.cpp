#include "engine/prepareddocument.h"

#include <QBuffer>
#include <QImageReader>

namespace engine {

QString resolvePageCounters(const QString &counterTemplate, int pageIndex, int pageCount)
{
    QString text = counterTemplate;
    text.replace(QStringLiteral("[PAGE#]"), QString::number(pageIndex + 1));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
    return text;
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
