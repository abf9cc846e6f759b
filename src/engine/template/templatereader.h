#pragma once

#include "engine/template/templatemodel.h"

#include <QByteArray>
#include <QString>

namespace engine {

// Why a template could not be read. line and column count from 1; both are 0
// when the file could not be opened at all.
struct TemplateError {
    QString fileName;
    qint64 line = 0;
    qint64 column = 0;
    QString message; // German, for the user
    // "file, Zeile l, Spalte c: message", or the message alone without a position.
    QString text() const;
};

struct TemplateReadResult {
    bool ok = false;
    ReportTemplate reportTemplate;
    TemplateError error;
};

// Reads a template file (the XML format of docs/templates.md).
TemplateReadResult readTemplateFile(const QString &path);
// The same for content already in memory; fileName only names it in errors.
TemplateReadResult readTemplateData(const QByteArray &data, const QString &fileName);
// The content of the template file at path, read by the caller: as
// readTemplateFile, relative picture links name files beside it.
TemplateReadResult readTemplateFileContent(const QByteArray &data, const QString &path);
// The error of a template file that cannot be opened.
TemplateError templateOpenError(const QString &path);

} // namespace engine
