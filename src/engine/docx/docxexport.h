#pragma once

#include "engine/exporter.h"

#include <QByteArray>
#include <QString>

// DOCX (WordprocessingML) for Word and LibreOffice, written from the flow
// model (flow/flowbuilder.h): styles "Standard" and "Überschrift 1"-"3" with
// their outline levels, lists, footers with page fields, sections with
// their page size, margins and columns, tables with one grid each, inline
// photos as their own JPEG bytes, an index whose numbers are PAGEREF fields
// that Word updates on opening, German with hyphenation, and the title and
// author in the document properties.
namespace engine {

struct PreparedDocument;

struct DocxExportOptions {
    // Photos go in as their own bytes where they fit their shown size;
    // larger ones are reduced once, as JPEG of this quality (1..100).
    int jpegQuality = 90;
};

// The DOCX file's bytes; empty with error set when the package cannot be made.
QByteArray docxFromPreparedDocument(const PreparedDocument &document, const DocxExportOptions &options = {},
                                    QString *error = nullptr);

// Writes the DOCX to path atomically (a failed write leaves any old file as
// it was). A failure's message names the file and the reason.
ExportResult exportDocx(const PreparedDocument &document, const QString &path, const DocxExportOptions &options = {});

// The DOCX export as a DocumentExporter (for the preview and the tools).
DocumentExporter docxExporter(const DocxExportOptions &options = {});

} // namespace engine
