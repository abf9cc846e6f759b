#pragma once

#include "generation/batchprintoptions.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The headless exporter behind brixtal-report: resolves the directories as
// the program does (or from a given root), and writes the PDF and/or RTF of
// one measure or custom text without any window.
struct BatchOptions {
    QString root;                 // developer layout rooted here; empty = as the program resolves
    QString dataDir, reportDir, userDir, exportDir; // overrides, each optional
    QString measure;              // measure ID or a custom text's display name
    QString textBase = QStringLiteral("isfp"); // "isfp" or "bbsr"
    QString pdfPath, rtfPath;
    BatchPrintOptions print;      // --columns, --content, --font-size
};

// Parses the command line (without the program name). On a usage error
// returns false and sets error.
bool parseBatchArguments(const QStringList &arguments, BatchOptions &options, QString &error);
QString batchUsage();

// Runs the export; messages go to err. Returns the process exit code:
// 0 done, 1 the export failed, 2 bad input (unknown measure, bad option).
int runBatchExport(const BatchOptions &options, QTextStream &err);
