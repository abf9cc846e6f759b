/*
 * Turns a prepared document into the bytes of a DOCX package and saves them.
 * docxFromPreparedDocument builds the flow model and lets BodyWriter render word/document.xml,
 * which also gathers the footer and picture parts. It then zips the fixed parts from docxparts
 * together with those parts. exportDocx writes the result atomically, and docxExporter wraps it
 * with fixed options.
 */
#include "engine/docx/docxexport.h"

#include "engine/docx/docxbody.h"
#include "engine/docx/docxparts.h"
#include "engine/docx/ziparchive.h"
#include "engine/filewriting.h"
#include "engine/flow/flowbuilder.h"

namespace engine {

QByteArray docxFromPreparedDocument(const PreparedDocument &document, const DocxExportOptions &options, QString *error)
{
    const flow::Document flowDocument = flow::buildFlowDocument(document);
    docx::BodyWriter body(flowDocument, qBound(1, options.jpegQuality, 100));
    const QByteArray documentXml = body.documentXml();
    // parts() is read only after documentXml(), which fills it; the content types and document
    // relations below both list its entries.
    const std::vector<docx::PackagePart> &parts = body.parts();

    docx::ZipArchive zip;
    // The content types come first, as readers that peek at the start expect.
    bool ok = zip.add(QStringLiteral("[Content_Types].xml"), docx::contentTypes(parts)) &&
              zip.add(QStringLiteral("_rels/.rels"), docx::packageRelations()) &&
              zip.add(QStringLiteral("word/document.xml"), documentXml) &&
              zip.add(QStringLiteral("word/_rels/document.xml.rels"), docx::documentRelations(parts)) &&
              zip.add(QStringLiteral("word/styles.xml"), docx::styles(flowDocument)) &&
              zip.add(QStringLiteral("word/numbering.xml"), docx::numbering(flowDocument)) &&
              zip.add(QStringLiteral("word/settings.xml"), docx::settings()) &&
              zip.add(QStringLiteral("docProps/core.xml"), docx::coreProperties(flowDocument)) &&
              zip.add(QStringLiteral("docProps/app.xml"), docx::appProperties());
    // Once any add has failed, ok stays false and the short-circuit skips every later file.
    for (docx::PackageFile &file : body.takeFiles())
        ok = ok && zip.add(file.path, std::move(file.content), file.compress);
    QByteArray bytes = ok ? zip.finish() : QByteArray();
    if (bytes.isEmpty() && error)
        *error = zip.errorText();
    return bytes;
}

ExportResult exportDocx(const PreparedDocument &document, const QString &path, const DocxExportOptions &options)
{
    const QString what = QStringLiteral("Die DOCX-Datei");
    QString error;
    const QByteArray bytes = docxFromPreparedDocument(document, options, &error);
    // The target is still opened through CheckedSaveFile, so an error in opening it is reported
    // first; otherwise the packing error is reported through the same file.
    if (bytes.isEmpty()) {
        CheckedSaveFile file(path, what);
        if (ExportResult opened = file.open(); !opened.ok)
            return opened;
        return file.fail(QStringLiteral("das Word-Dokument ließ sich nicht packen (%1)").arg(error));
    }
    return writeFileAtomically(path, bytes, what);
}

DocumentExporter docxExporter(const DocxExportOptions &options)
{
    return [options](const PreparedDocument &document, const QString &path) {
        return exportDocx(document, path, options);
    };
}

} // namespace engine
