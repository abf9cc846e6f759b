#include "engine/pdf/pdfimages.h"

#include "engine/pdf/pdfnames.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace engine {
namespace {

QPDFObjectHandle imageDictionary(QPDF &pdf, const QSize &size, const char *colorSpace)
{
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(size.width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(size.height()));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(colorSpace));
    return stream;
}

std::string rowsOf(const QImage &image, bool alpha)
{
    std::string bytes;
    const int width = image.width();
    bytes.reserve(size_t(width) * size_t(image.height()) * (alpha ? 1 : 3));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (alpha) {
                bytes += char(qAlpha(line[x]));
            } else {
                bytes += char(qRed(line[x]));
                bytes += char(qGreen(line[x]));
                bytes += char(qBlue(line[x]));
            }
        }
    }
    return bytes;
}

} // namespace

QByteArray PdfImages::nextName()
{
    return "Im" + QByteArray::number(qsizetype(m_stored.size()) + 1);
}

QByteArray PdfImages::photo(const std::tuple<quintptr, int, int> &key, JpegPhoto photo)
{
    const auto found = m_photos.find(key);
    if (found != m_photos.end())
        return found->second;
    const QByteArray name = nextName();
    m_stored.push_back({name, std::move(photo), {}, false});
    m_photos.emplace(key, name);
    return name;
}

QByteArray PdfImages::image(const QImage &image)
{
    const auto found = m_images.constFind(image.cacheKey());
    if (found != m_images.constEnd())
        return *found;
    const QByteArray name = nextName();
    // Unpremultiplied: a PDF's soft mask is applied to the plain colours.
    m_stored.push_back(
        {name, std::nullopt, image.convertToFormat(QImage::Format_ARGB32), image.hasAlphaChannel()});
    m_images.insert(image.cacheKey(), name);
    return name;
}

void PdfImages::writeTo(QPDF &pdf, QPDFObjectHandle &xobjects)
{
    for (Stored &stored : m_stored) {
        QPDFObjectHandle stream;
        if (stored.photo) {
            const JpegPhoto photo = *stored.photo;
            stream = imageDictionary(pdf, photo.size, photo.grey ? "/DeviceGray" : "/DeviceRGB");
            // Read (or reduced) while the file is written, so that no photo
            // is held in memory before or after.
            stream.replaceStreamData(
                [photo](Pipeline *pipeline) {
                    const QByteArray bytes = jpegPhotoBytes(photo);
                    pipeline->write(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                    size_t(bytes.size()));
                    pipeline->finish();
                },
                QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
        } else {
            stream = imageDictionary(pdf, stored.image.size(), "/DeviceRGB");
            stream.replaceStreamData(rowsOf(stored.image, false), QPDFObjectHandle::newNull(),
                                     QPDFObjectHandle::newNull());
            if (stored.alpha) {
                QPDFObjectHandle mask = imageDictionary(pdf, stored.image.size(), "/DeviceGray");
                mask.replaceStreamData(rowsOf(stored.image, true), QPDFObjectHandle::newNull(),
                                       QPDFObjectHandle::newNull());
                stream.getDict().replaceKey("/SMask", mask);
            }
            stored.image = QImage();
        }
        xobjects.replaceKey(pdfName(stored.name), stream);
    }
}

} // namespace engine
