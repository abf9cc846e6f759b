#include "engine/layout/pngcheck.h"

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <memory>
#include <optional>
#include <vector>
#include <zlib.h>

namespace engine {
namespace {

constexpr qint64 kPiece = 64 * 1024;
// libpng's own limits for the width and height it reads.
constexpr quint32 kMaxSide = 1'000'000;

quint32 bigEndian32(const char *bytes)
{
    return (quint32(uchar(bytes[0])) << 24) | (quint32(uchar(bytes[1])) << 16) |
           (quint32(uchar(bytes[2])) << 8) | quint32(uchar(bytes[3]));
}

struct Header {
    quint32 width = 0;
    quint32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
};

int channelsOf(int colourType)
{
    switch (colourType) {
    case 0:
        return 1; // grey
    case 2:
        return 3; // RGB
    case 3:
        return 1; // palette
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 0;
    }
}

bool validDepth(int colourType, int depth)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<Header> readHeader(const QByteArray &data)
{
    if (data.size() != 13)
        return std::nullopt;
    Header h;
    h.width = bigEndian32(data.constData());
    h.height = bigEndian32(data.constData() + 4);
    h.bitDepth = uchar(data[8]);
    h.colourType = uchar(data[9]);
    const int compression = uchar(data[10]);
    const int filter = uchar(data[11]);
    const int interlace = uchar(data[12]);
    h.interlaced = interlace == 1;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide ||
        !validDepth(h.colourType, h.bitDepth) || compression != 0 || filter != 0 || interlace > 1)
        return std::nullopt;
    return h;
}

// The rows of the filtered image data: per pass of the interlacing (one
// pass without it), how many rows of how many bytes, each after its filter byte.
struct Rows {
    qint64 count = 0;
    qint64 bytes = 0; // without the filter byte
};

std::vector<Rows> rowsOf(const Header &h)
{
    const qint64 bitsPerPixel = qint64(channelsOf(h.colourType)) * h.bitDepth;
    const auto rowBytes = [&](qint64 width) { return (width * bitsPerPixel + 7) / 8; };
    if (!h.interlaced)
        return {{h.height, rowBytes(h.width)}};
    // Adam7: start and step of each pass, across and down.
    constexpr std::array<std::array<int, 4>, 7> passes{
        {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}}};
    std::vector<Rows> rows;
    for (const auto &[x0, dx, y0, dy] : passes) {
        const qint64 width = (qint64(h.width) - x0 + dx - 1) / dx;
        const qint64 height = (qint64(h.height) - y0 + dy - 1) / dy;
        if (width > 0 && height > 0)
            rows.push_back({height, rowBytes(width)});
    }
    return rows;
}

// Inflates the image data as it comes and follows the rows through it.
class ImageData {
public:
    explicit ImageData(const Header &header) : m_rows(rowsOf(header))
    {
        m_ok = inflateInit(&m_stream) == Z_OK;
        m_open = m_ok;
        startPass();
    }
    ~ImageData()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }
    ImageData(const ImageData &) = delete;
    ImageData &operator=(const ImageData &) = delete;

    bool feed(const QByteArray &compressed)
    {
        if (!m_ok || m_ended)
            return m_ok;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
        m_stream.avail_in = uInt(compressed.size());
        while (m_stream.avail_in > 0 && !m_ended) {
            m_stream.next_out = m_out.data();
            m_stream.avail_out = uInt(m_out.size());
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return m_ok = false;
            follow(m_out.data(), qint64(m_out.size() - m_stream.avail_out));
            if (!m_ok)
                return false;
            if (status == Z_STREAM_END)
                m_ended = true;
            else if (status == Z_BUF_ERROR)
                break;
        }
        return m_ok;
    }

    // Every row arrived, whole and with a valid filter. Bytes beyond the
    // last row are left alone, as decoders do.
    bool complete() const { return m_ok && m_pass >= m_rows.size(); }

private:
    void startPass()
    {
        while (m_pass < m_rows.size() && m_rows[m_pass].count == 0)
            ++m_pass;
        if (m_pass < m_rows.size()) {
            m_rowsLeft = m_rows[m_pass].count;
            m_untilRow = 0;
        }
    }

    void follow(const Bytef *bytes, qint64 size)
    {
        qint64 at = 0;
        while (at < size && m_pass < m_rows.size()) {
            if (m_untilRow == 0) {
                if (bytes[at] > 4) { // filter types 0 to 4
                    m_ok = false;
                    return;
                }
                ++at;
                m_untilRow = m_rows[m_pass].bytes;
                if (m_untilRow == 0)
                    rowDone();
                continue;
            }
            const qint64 take = std::min(m_untilRow, size - at);
            at += take;
            m_untilRow -= take;
            if (m_untilRow == 0)
                rowDone();
        }
    }

    void rowDone()
    {
        if (--m_rowsLeft == 0) {
            ++m_pass;
            startPass();
        } else {
            m_untilRow = 0;
        }
    }

    std::vector<Rows> m_rows;
    z_stream m_stream{};
    std::array<Bytef, kPiece> m_out{};
    bool m_ok = false;
    bool m_open = false;
    bool m_ended = false;
    size_t m_pass = 0;
    qint64 m_rowsLeft = 0;
    qint64 m_untilRow = 0; // bytes of the current row still to come; 0: its filter byte is next
};

bool isCritical(const char *type)
{
    return (uchar(type[0]) & 0x20) == 0; // an upper-case first letter
}

} // namespace

PngCheck checkPng(QIODevice &file)
{
    if (!file.seek(0) || file.read(8) != QByteArrayView("\x89PNG\r\n\x1A\n", 8))
        return PngCheck::NotPng;
    std::optional<Header> header;
    std::unique_ptr<ImageData> image;
    bool palette = false;
    bool imageDataEnded = false; // IDAT chunks came and another chunk followed
    for (bool first = true;; first = false) {
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return PngCheck::Incomplete;
        const quint32 length = bigEndian32(head.constData());
        const char *type = head.constData() + 4;
        const QByteArrayView typeView(type, 4);
        if (length > 0x7FFFFFFFu || first != (typeView == "IHDR"))
            return PngCheck::Damaged;
        const bool idat = typeView == "IDAT";
        if (idat) {
            // The image data comes in one run of chunks, after the palette
            // that a palette image needs.
            if (imageDataEnded || (header->colourType == 3 && !palette))
                return PngCheck::Damaged;
            if (!image)
                image = std::make_unique<ImageData>(*header);
        } else if (image) {
            imageDataEnded = true;
        }
        uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
        // The header is small and read whole; other chunks are read in
        // pieces, the image data inflated piece by piece and dropped.
        QByteArray whole;
        for (qint64 left = length; left > 0;) {
            const QByteArray piece = file.read(std::min(left, kPiece));
            if (piece.isEmpty())
                return PngCheck::Incomplete;
            crc = crc32(crc, reinterpret_cast<const Bytef *>(piece.constData()), uInt(piece.size()));
            left -= piece.size();
            if (first)
                whole += piece;
            if (idat && !image->feed(piece))
                return PngCheck::Damaged;
        }
        const QByteArray stored = file.read(4);
        if (stored.size() < 4)
            return PngCheck::Incomplete;
        // A wrong checksum of an ancillary chunk (text, time, colour
        // profile) makes decoders drop that chunk, not the picture.
        if (bigEndian32(stored.constData()) != quint32(crc) && isCritical(type))
            return PngCheck::Damaged;
        if (first && !(header = readHeader(whole)))
            return PngCheck::Damaged;
        if (typeView == "PLTE") {
            // Up to 256 colours of three bytes, before the image data.
            if (length == 0 || length % 3 != 0 || length > 768 || image)
                return PngCheck::Damaged;
            palette = true;
        } else if (isCritical(type) && !first && !idat && typeView != "IEND") {
            return PngCheck::Damaged; // a chunk a decoder must understand and does not
        }
        if (typeView == "IEND")
            return image && image->complete() ? PngCheck::Sound : PngCheck::Damaged;
    }
}

} // namespace engine
