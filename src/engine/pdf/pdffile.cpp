#include "engine/pdf/pdffile.h"

#include "engine/pdf/pdfsyntax.h"

#include <QIODevice>

namespace engine {
namespace {

// Objects per object stream: a reader decompresses a whole stream to get
// one of them.
constexpr size_t kObjectsPerStream = 100;

void appendBigEndian(QByteArray &out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

PdfFile::PdfFile(QIODevice &out) : m_writer(out)
{
    // The comment of bytes above 127 tells transfer programs the file is binary (PDF/A asks for it).
    m_writer.bytes("%PDF-1.7\n%\xBF\xF7\xA2\xFE\n");
}

PdfFile::~PdfFile() = default;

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

void PdfFile::stream(int number, const QByteArray &entries, const QByteArray &data, bool compress)
{
    // Where it starts is known once it is written (finish).
    m_entries[size_t(number)] = {Entry::InFile, 0, 0};
    m_writer.stream(number, entries, data, compress);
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
    m_writer.finish();
    for (const auto &[number, offset] : m_writer.streamOffsets())
        m_entries[size_t(number)].offset = offset;
    const int xref = reserve();
    const qint64 start = m_writer.end();
    m_entries[size_t(xref)] = {Entry::InFile, start, 0};
    // Offsets take four bytes, eight in a file of 4 GB and more (pictures
    // enough), where four would point into the wrong places.
    const int offsetBytes = start > 0xFFFFFFFFLL ? 8 : 4;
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
    // The writing thread has ended: these go into the file at once.
    m_writer.stream(xref,
                    "/Type /XRef /Size " + QByteArray::number(qsizetype(m_entries.size())) + " /W [1 " +
                        QByteArray::number(offsetBytes) + " 2] /Root " + pdfReference(catalog) + " /Info " +
                        pdfReference(info) + " /ID [<" + hexId + "> <" + hexId + ">]",
                    table, true);
    m_writer.bytes("startxref\n" + QByteArray::number(start) + "\n%%EOF\n");
}

} // namespace engine
