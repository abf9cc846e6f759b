#pragma once

#include "engine/exporter.h"

#include <QByteArray>
#include <QString>

// RTF for Word: flowing, editable text rather than frames at fixed
// positions, so that a consultant can go on writing in it.
// A document the layout made (it has bands) is written from the flow model,
// as the DOCX is (flow/flowbuilder.h, rtfflowwriter.h): styles, sections with
// their columns and footers, breaks as \page, tables with one grid, the
// index as paragraphs with PAGEREF fields.
// Pages assembled otherwise (no bands) are written page by page: paragraphs
// follow the reading order of each page with their fonts, sizes, styles,
// colours and alignment; items that stand side by side in one band row
// become the cells of a borderless table row; each prepared page ends with a
// page break; the page footer becomes the RTF footer, its [PAGE#] and
// [TOTALPAGES#] the fields PAGE and NUMPAGES.
// Photos are JPEG, other pictures PNG, in both.
namespace engine {

struct PreparedDocument;

struct RtfExportOptions {
    // Pictures hold at most this many pixels per inch of their shown size;
    // larger ones are scaled down, so that photos do not bloat the file.
    int maxPictureDpi = 200;
    // JPEG photos go in as their own bytes (\jpegblip); only those larger
    // than the limit are reduced, once, as JPEG of this quality (1..100).
    // Other pictures are PNG (lossless, what Word users expect of
    // screenshots and drawings).
    int jpegQuality = 90;
};

// The RTF file's content (Windows-1252 with \'hh and \uN? escapes).
QByteArray rtfFromPreparedDocument(const PreparedDocument &document, const RtfExportOptions &options = {});

// Writes the RTF to path atomically (a failed write leaves any old file
// as it was); pages are written as they are made, so memory does not grow
// with the document. A failure's message names the file and the reason.
ExportResult exportRtf(const PreparedDocument &document, const QString &path, const RtfExportOptions &options = {});

// The RTF export as a DocumentExporter (for the preview and the tools).
DocumentExporter rtfExporter(const RtfExportOptions &options = {});

} // namespace engine
