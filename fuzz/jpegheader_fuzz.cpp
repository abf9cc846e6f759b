// What a photo's file says of itself (its frame header, EXIF orientation
// and end), read from its start and its end as the pages are prepared.
#include "engine/layout/jpegphoto.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const engine::JpegInspection inspection = engine::inspectJpeg(buffer);
    if (inspection.orientation < 1 || inspection.orientation > 8)
        std::abort();
    if (inspection.header && inspection.header->size.isEmpty())
        std::abort();
    if ((inspection.header || inspection.complete) && !inspection.jpeg)
        std::abort();
    // The same reading as the checks that take the bytes whole.
    if (inspection.complete != engine::isCompleteJpeg(bytes))
        std::abort();
    const std::optional<engine::JpegHeader> header = engine::readJpegHeader(bytes);
    if (header.has_value() != inspection.header.has_value() ||
        (header &&
         (header->size != inspection.header->size || header->components != inspection.header->components)))
        std::abort();
    return 0;
}
