#pragma once

#include "engine/prepareddocument.h"

#include <QString>
#include <functional>

namespace engine {

// The outcome of writing a prepared document to a file.
struct ExportResult {
    bool ok = false;
    QString errorMessage; // German, for the user; empty when ok
};

// Every file output (PDF, RTF) has this shape, so the preview and the
// command-line tool can offer any of them without knowing how it works.
using DocumentExporter = std::function<ExportResult(const PreparedDocument &, const QString &path)>;

} // namespace engine
