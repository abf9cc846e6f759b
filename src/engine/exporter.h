#pragma once

#include "engine/filewriting.h"
#include "engine/prepareddocument.h"

#include <QString>
#include <functional>

namespace engine {

// The outcome of writing a prepared document to a file: the outcome of
// every file write, so that the message names the file and the reason.
using ExportResult = WriteResult;

// Every file output (PDF, RTF) has this shape, so the preview and the
// command-line tool can offer any of them without knowing how it works.
using DocumentExporter = std::function<ExportResult(const PreparedDocument &, const QString &path)>;

} // namespace engine
