/*
 * Exports a prepared document to PDF. writePdf writes into a CheckedSaveFile, and the file is
 * committed only after that write succeeds. The export options are copied into the writer's
 * options. The writer's warnings are added to the result only after a successful commit.
 */
#include "engine/paint/pdfexport.h"

#include "engine/fileopening.h"
#include "engine/filewriting.h"
#include "engine/pdf/pdfwriter.h"

namespace engine {

ExportResult exportPdf(const PreparedDocument &document, const QString &path, const PdfExportOptions &options)
{
    if (document.pages.empty())
        return {false, QStringLiteral("Es gibt keine Seiten zum Exportieren."), {}, {}};
    CheckedSaveFile file(path, QStringLiteral("Die PDF-Datei"));
    if (ExportResult opened = file.open(); !opened.ok)
        return opened;
    PdfWriterOptions writerOptions;
    writerOptions.maxPictureDpi = options.maxPictureDpi;
    writerOptions.jpegQuality = options.jpegQuality;
    writerOptions.creator = options.creator;
    writerOptions.pdfA = options.pdfA;
    const PdfWriteOutcome written = writePdf(document, file, writerOptions);
    if (!written.ok)
        return file.fail(written.error);
    ExportResult committed = file.commit();
    if (!committed.ok)
        return committed;
    committed.warnings = written.warnings;
    // The file is opened only once the commit has succeeded.
    if (options.openAfterExport)
        openExportedFile(path);
    return committed;
}

DocumentExporter pdfExporter(const PdfExportOptions &options)
{
    // options is captured by value, so the exporter keeps its own copy of the settings.
    return [options](const PreparedDocument &document, const QString &path) {
        return exportPdf(document, path, options);
    };
}

} // namespace engine
