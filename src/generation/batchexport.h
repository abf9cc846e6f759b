#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct AppState;
class QTextStream;
class UserDialogs;

// The headless exporter behind brixtal-report: resolves the directories as
// the program does (or from a given root), and writes the PDF and/or RTF of
// one measure or custom text without any window.
struct DirectoryOptions {
    QString root;                 // developer layout rooted here; empty = as the program resolves
    QString dataDir, reportDir, userDir, exportDir; // overrides, each optional
};

struct BatchOptions : DirectoryOptions {
    QString measure;              // measure ID or a custom text's display name
    QString textBase = QStringLiteral("isfp"); // "isfp" or "bbsr"
    QString pdfPath, rtfPath;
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

// Runs the export; messages go to err. Returns the process exit code:
// 0 done, 1 the export failed, 2 bad input (unknown measure, bad option).
int runBatchExport(const BatchOptions &options, QTextStream &err);
