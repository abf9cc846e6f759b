/*
 * Rearranges and queries a prepared document's pages, bands, anchors and links, and holds and
 * decodes a picture's compressed bytes. The page indices of anchors, links and bands must stay in
 * step with the pages vector, so movePagesToFront and removePagesFrom change all of them together.
 */
#include "engine/prepareddocument.h"

#include "engine/decodermessages.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace engine {

QString resolvePageCounters(const QString &counterTemplate, int pageIndex, int pageCount)
{
    QString text = counterTemplate;
    // Example: "Seite [PAGE#] von [TOTALPAGES#]" for pageIndex 2 of 10 gives "Seite 3 von 10".
    text.replace(QStringLiteral("[PAGE#]"), QString::number(pageIndex + 1));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
    return text;
}

void movePagesToFront(PreparedDocument &document, int first)
{
    const int count = int(document.pages.size());
    // first at 0 or past the last page moves nothing.
    if (first <= 0 || first >= count)
        return;
    std::rotate(document.pages.begin(), document.pages.begin() + first, document.pages.end());
    // With 5 pages and first 3, pages 3 and 4 become 0 and 1, and pages 0 to 2 become 2 to 4.
    const auto moved = [first, count](int page) { return page >= first ? page - first : page + count - first; };
    for (PreparedAnchor &anchor : document.anchors)
        anchor.page = moved(anchor.page);
    for (PreparedLink &link : document.links)
        link.page = moved(link.page);
    for (PreparedBand &band : document.bands)
        band.page = moved(band.page);
    // Bands and anchors are sorted back into page order, with anchors also ordered by their height
    // on the page. bandIndexAt relies on this order. Links keep their order.
    std::stable_sort(document.bands.begin(), document.bands.end(),
                     [](const PreparedBand &a, const PreparedBand &b) { return a.page < b.page; });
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
    std::erase_if(document.bands, [first](const PreparedBand &b) { return b.page >= first; });
}

size_t bandIndexAt(const PreparedDocument &document, int page, qreal y)
{
    // A band whose bottom lies at most one unit below y counts as ended above it: with top 100 and
    // height 50, y 149.5 skips it (150 is not beyond 150.5) and y 148 finds it.
    constexpr qreal kTolerance = 1.0;
    const auto &bands = document.bands;
    const auto found = std::find_if(bands.begin(), bands.end(), [&](const PreparedBand &band) {
        return band.page > page || (band.page == page && band.top + band.height > y + kTolerance);
    });
    return size_t(found - bands.begin());
}

std::shared_ptr<const PictureBytes> PictureBytes::inFile(const QString &path, qint64 fileSize,
                                                         std::optional<JpegHeader> jpeg)
{
    auto bytes = std::make_shared<PictureBytes>();
    bytes->m_path = path;
    bytes->m_fileSize = fileSize;
    bytes->m_jpeg = jpeg;
    return bytes;
}

std::shared_ptr<const PictureBytes> PictureBytes::inMemory(QByteArray bytes)
{
    auto result = std::make_shared<PictureBytes>();
    result->m_bytes = std::move(bytes);
    return result;
}

QByteArray PictureBytes::read(qint64 maxBytes) const
{
    // In-memory bytes are returned as held, cut to maxBytes when it is given.
    if (!isFile())
        return maxBytes < 0 ? m_bytes : m_bytes.left(maxBytes);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // One read of the known size: readAll() would grow its buffer step by step.
    QByteArray bytes(maxBytes < 0 ? file.size() : std::min(maxBytes, file.size()), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0)
        return {};
    bytes.truncate(read);
    return bytes;
}

QImage pictureImage(const PreparedPicture &picture)
{
    // A picture decoded when the pages were prepared, or one with no bytes, is returned as it
    // stands.
    if (!picture.image.isNull() || !picture.encoded)
        return picture.image;
    QBuffer buffer;
    buffer.setData(picture.encoded->read());
    buffer.open(QIODevice::ReadOnly);
    // The file was checked when the pages were prepared; should it have
    // changed since, the frame stays empty without English on standard error.
    DecoderMessageCapture quiet;
    QImageReader reader(&buffer);
    // Decodes straight at the prepared pixel size when it differs from the stored one.
    if (picture.pixelSize.isValid() && picture.pixelSize != reader.size())
        reader.setScaledSize(picture.pixelSize);
    return reader.read();
}

} // namespace engine
