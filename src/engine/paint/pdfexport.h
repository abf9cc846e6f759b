#pragma once

#include "engine/exporter.h"

#include <QString>

namespace engine {

struct PdfExportOptions {
    // Pictures are stored with at most this resolution of the size they are
    // placed at; 0 keeps them as prepared.
    int maxPictureDpi = 200;
    // JPEG quality (1..100) of photos that are reduced to that limit; photos
    // within it are stored as their own bytes.
    int jpegQuality = 90;
    QString creator = QStringLiteral("Brixtal"); // document metadata
    // Claims PDF/A-2 (level A, or B with a warning where a text's glyphs
    // cannot all be mapped to Unicode); every PDF is tagged either way.
    bool pdfA = true;
    bool openAfterExport = true; // see openExportedFile
};

// Writes the prepared document as a tagged PDF with embedded font subsets
// and selectable text (see pdf/pdfwriter.h). The file is replaced
// atomically: on failure an existing file is left as it was. Warnings of
// the result say what kept the file from PDF/A-2a.
ExportResult exportPdf(const PreparedDocument &document, const QString &path,
                       const PdfExportOptions &options = {});

// The PDF export as a DocumentExporter.
DocumentExporter pdfExporter(const PdfExportOptions &options = {});

} // namespace engine
