#pragma once

#include "engine/pdf/pdfstreamwriter.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

// The file a PDF goes into, object by object, as the page writer makes
// them. Streams are handed to the writing thread at once (a page's content
// as soon as it is painted, see pdfstreamwriter.h), so that no page's
// content is held until the end; the other objects, dictionaries and
// arrays, are gathered into compressed object streams; a compressed cross-reference stream ends the file (PDF 1.7,
// as PDF/A-2 allows). Objects are given in PDF syntax (pdfsyntax.h) and
// may refer to objects numbered before they are written.
namespace engine {

class PdfFile {
public:
    explicit PdfFile(QIODevice &out);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // A number for an object that is written later.
    int reserve();

    // A dictionary, array or other object that is no stream, with its number.
    void object(int number, const QByteArray &body);
    int object(const QByteArray &body);

    // A stream: the entries of its dictionary (without /Length) and its
    // data, Flate-compressed when compress is true.
    void stream(int number, const QByteArray &entries, const QByteArray &data, bool compress = true);
    int stream(const QByteArray &entries, const QByteArray &data, bool compress = true);

    // Ends the file with the cross-reference stream naming the catalog and
    // the document information; id is the file identifier (16 bytes).
    void finish(int catalog, int info, const QByteArray &id);

    // Whether a write failed (the device's error string says why).
    bool failed() const { return m_writer.failed(); }

private:
    struct Entry {
        enum Kind { Unwritten, InFile, InObjectStream } kind = Unwritten;
        qint64 offset = 0; // in the file, or the object stream's number
        int index = 0;     // within its object stream
    };
    void flushObjectStream();

    PdfStreamWriter m_writer;
    std::vector<Entry> m_entries{Entry{}}; // object 0 is the head of the free list
    // Objects waiting for their object stream: numbers and bodies.
    std::vector<int> m_pendingNumbers;
    QByteArray m_pendingBodies;
    std::vector<qsizetype> m_pendingOffsets;
};

} // namespace engine
