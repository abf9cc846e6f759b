#pragma once

#include "generation/batchprintoptions.h"
#include "generation/outputmode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
struct GenerationOutcome;
class QTextStream;
class UserDialogs;

// The headless exporter behind brixtal-report: resolves the directories as
// the program does (or from a given root), and writes the PDF, RTF and/or
// DOCX of one measure or custom text without any window.
struct DirectoryOptions {
    QString root;                 // developer layout rooted here; empty = as the program resolves
    QString dataDir, reportDir, userDir, exportDir; // overrides, each optional
};

struct BatchOptions : DirectoryOptions {
    QString measure;              // measure ID or a custom text's display name
    QString textBase = QStringLiteral("isfp"); // "isfp" or "bbsr"
    QString pdfPath, rtfPath, docxPath;
    BatchPrintOptions print;      // --columns, --content, --font-size
};

// The options that set the directories ("--root", "--data-dir" ...), each
// taking one value, with the usage lines that explain them. Every mode of the
// tool accepts them.
QMap<QString, QString *> directoryOptionTargets(DirectoryOptions &options);
QString directoryUsage();

// The state of a run without windows: the directories, plain or encoded data,
// the text-block table. Messages go to dialogs.
void prepareHeadlessState(AppState &state, const DirectoryOptions &options, UserDialogs &dialogs);

// Parses the command line (without the program name). On a usage error
// returns false and sets error.
bool parseBatchArguments(const QStringList &arguments, BatchOptions &options, QString &error);
QString batchUsage();

// The check on the output paths of every mode before anything is read or
// written: the same file twice (a second export would replace the first).
// A German message, or empty. Files of the installation are refused by the
// export itself, in the windows as here.
QString outputPathProblem(const QString &pdfPath, const QString &rtfPath, const QString &docxPath = {});

// Writes each output that has a path, the PDF first, then RTF and DOCX, through exportTo (which
// gets the mode and the absolute path) and gives the tool's exit code: 1 as
// soon as one is not written, 3 when all are written but one is incomplete,
// otherwise 0.
int exportEachOutput(const QString &pdfPath, const QString &rtfPath, const QString &docxPath,
                     const std::function<GenerationOutcome(OutputMode, const QString &)> &exportTo);

// Runs the export; messages go to err. Returns the process exit code:
// 0 done, 1 the export failed, 2 bad input (unknown measure, bad option),
// 3 written but incomplete (a text block, picture or custom text missing).
int runBatchExport(const BatchOptions &options, QTextStream &err);
