#include "engine/pdf/pdffile.h"

#include "engine/pdf/pdfsyntax.h"

#include <QIODevice>
#include <zlib.h>

namespace engine {
namespace {

// zlib's default level spends twice the time of level 4 on the page
// contents for a tenth less size; level 2 (zlib's fast matcher) a third
// less than level 4 for some 0.4 KB more a page.
constexpr int kFlateLevel = 2;
// Objects per object stream: a reader decompresses a whole stream to get
// one of them.
constexpr size_t kObjectsPerStream = 100;

void appendBigEndian(QByteArray &out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

PdfFile::PdfFile(QIODevice &out) : m_out(out), m_deflate(std::make_unique<z_stream>())
{
    if (deflateInit(m_deflate.get(), kFlateLevel) != Z_OK)
        m_deflate.reset();
    // The comment of bytes above 127 tells transfer programs the file is binary (PDF/A asks for it).
    write("%PDF-1.7\n%\xBF\xF7\xA2\xFE\n");
}

PdfFile::~PdfFile()
{
    if (m_deflate)
        deflateEnd(m_deflate.get());
}

QByteArrayView PdfFile::deflated(QByteArrayView data)
{
    if (!m_deflate || deflateReset(m_deflate.get()) != Z_OK) {
        m_failed = true;
        return {};
    }
    z_stream &zs = *m_deflate;
    const uLong bound = deflateBound(&zs, uLong(data.size()));
    if (m_deflated.size() < qsizetype(bound))
        m_deflated.resize(qsizetype(bound));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(m_deflated.data());
    zs.avail_out = uInt(m_deflated.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) {
        m_failed = true;
        return {};
    }
    return QByteArrayView(m_deflated.constData(), qsizetype(zs.total_out));
}

void PdfFile::write(QByteArrayView bytes)
{
    if (m_failed || bytes.isEmpty())
        return;
    if (m_out.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_failed = true;
        return;
    }
    m_offset += bytes.size();
}

int PdfFile::reserve()
{
    m_entries.emplace_back();
    return int(m_entries.size()) - 1;
}

void PdfFile::object(int number, const QByteArray &body)
{
    m_pendingNumbers.push_back(number);
    m_pendingOffsets.push_back(m_pendingBodies.size());
    m_pendingBodies += body;
    m_pendingBodies += '\n';
    if (m_pendingNumbers.size() >= kObjectsPerStream)
        flushObjectStream();
}

int PdfFile::object(const QByteArray &body)
{
    const int number = reserve();
    object(number, body);
    return number;
}

void PdfFile::writeStream(int number, const QByteArray &dictionary, QByteArrayView data)
{
    m_entries[size_t(number)] = {Entry::InFile, m_offset, 0};
    write(QByteArray::number(number) + " 0 obj\n" + dictionary + "\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void PdfFile::stream(int number, const QByteArray &entries, const QByteArray &data, bool compress)
{
    if (!compress || data.isEmpty()) {
        writeStream(number, "<<" + entries + " /Length " + QByteArray::number(data.size()) + ">>", data);
        return;
    }
    const QByteArrayView flate = deflated(data);
    writeStream(number,
                "<<" + entries + " /Filter /FlateDecode /Length " + QByteArray::number(flate.size()) + ">>",
                flate);
}

int PdfFile::stream(const QByteArray &entries, const QByteArray &data, bool compress)
{
    const int number = reserve();
    stream(number, entries, data, compress);
    return number;
}

void PdfFile::flushObjectStream()
{
    if (m_pendingNumbers.empty())
        return;
    const int number = reserve();
    QByteArray header;
    for (size_t i = 0; i < m_pendingNumbers.size(); ++i) {
        header +=
            QByteArray::number(m_pendingNumbers[i]) + ' ' + QByteArray::number(m_pendingOffsets[i]) + ' ';
        m_entries[size_t(m_pendingNumbers[i])] = {Entry::InObjectStream, number, int(i)};
    }
    header += '\n';
    stream(number,
           "/Type /ObjStm /N " + QByteArray::number(qsizetype(m_pendingNumbers.size())) + " /First " +
               QByteArray::number(header.size()),
           header + m_pendingBodies);
    m_pendingNumbers.clear();
    m_pendingOffsets.clear();
    m_pendingBodies.clear();
}

void PdfFile::finish(int catalog, int info, const QByteArray &id)
{
    // Every number given out stands for an object, if only an empty one.
    for (size_t n = 1; n < m_entries.size(); ++n)
        if (m_entries[n].kind == Entry::Unwritten &&
            std::find(m_pendingNumbers.begin(), m_pendingNumbers.end(), int(n)) == m_pendingNumbers.end())
            object(int(n), "null");
    flushObjectStream();
    const int xref = reserve();
    m_entries[size_t(xref)] = {Entry::InFile, m_offset, 0};
    // Offsets take four bytes, eight in a file of 4 GB and more (pictures
    // enough), where four would point into the wrong places.
    const int offsetBytes = m_offset > 0xFFFFFFFFLL ? 8 : 4;
    QByteArray table;
    table.reserve(qsizetype(m_entries.size()) * (3 + offsetBytes));
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const Entry &entry = m_entries[n];
        if (n == 0) {
            table += char(0);
            appendBigEndian(table, 0, offsetBytes);
            appendBigEndian(table, 0xFFFF, 2);
        } else {
            table += char(entry.kind == Entry::InObjectStream ? 2 : 1);
            appendBigEndian(table, quint64(entry.offset), offsetBytes);
            appendBigEndian(table, quint64(entry.index), 2);
        }
    }
    const QByteArray hexId = id.toHex().toUpper();
    const QByteArrayView flate = deflated(table);
    const qint64 start = m_offset;
    writeStream(xref,
                "<</Type /XRef /Size " + QByteArray::number(qsizetype(m_entries.size())) +
                    " /W [1 " + QByteArray::number(offsetBytes) + " 2] /Root " + pdfReference(catalog) + " /Info " + pdfReference(info) +
                    " /ID [<" + hexId + "> <" + hexId + ">] /Filter /FlateDecode /Length " +
                    QByteArray::number(flate.size()) + ">>",
                flate);
    write("startxref\n" + QByteArray::number(start) + "\n%%EOF\n");
}

} // namespace engine
