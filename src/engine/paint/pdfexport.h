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
    bool openAfterExport = true;                 // see openExportedFile
};

// Writes the prepared document as a PDF with embedded fonts and selectable
// text. The file is replaced atomically: on failure an existing file is
// left as it was.
ExportResult exportPdf(const PreparedDocument &document, const QString &path,
                       const PdfExportOptions &options = {});

// The PDF export as a DocumentExporter.
DocumentExporter pdfExporter(const PdfExportOptions &options = {});

} // namespace engine
