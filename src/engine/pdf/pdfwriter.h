#pragma once

#include "engine/prepareddocument.h"

#include <QString>
#include <QStringList>

class QIODevice;

// Our own PDF page writer: the prepared pages as a tagged PDF (PDF/UA-1
// structure) and, when asked, PDF/A-2. The texts are painted by the same
// code as on screen and on paper (pagepainter.h) onto a device that writes
// PDF content (pdfpaintdevice.h); photos go in as their own JPEG bytes;
// the objects go into the file as they are made (pdffile.h).
namespace engine {

struct PdfWriterOptions {
    int maxPictureDpi = 200; // pictures other than photos are reduced to this resolution of their size
    int jpegQuality = 90;    // of photos reduced to that limit
    QString creator = QStringLiteral("Brixtal");
    bool pdfA = true; // claim PDF/A-2 (level A, or B where the text cannot be mapped to Unicode)
    QString language = QStringLiteral("de-DE");
};

struct PdfWriteOutcome {
    bool ok = false;
    QString error;        // German, when not ok
    char pdfaLevel = 0;   // 'A' or 'B' as claimed; 0 without PDF/A
    QStringList warnings; // German, for the user: what keeps the file from the best level
};

PdfWriteOutcome writePdf(const PreparedDocument &document, QIODevice &out,
                         const PdfWriterOptions &options = {});

} // namespace engine
