#pragma once

#include <QString>
#include <QStringList>

// The programs that check what Brixtal wrote — pdftotext, qpdf, pdfinfo,
// LibreOffice, node — belong to the machine that runs the tests. The Windows
// build runs its tests under Wine, where these are the host's own Linux
// programs: they are reached by their Unix path, are handed Unix paths, and
// because Wine neither waits for a Unix process nor learns its exit code, a
// small shell script reports both through files. Elsewhere this is QProcess.
namespace testsupport {

// Where `program` is; empty when the machine has none (a test may skip then).
QString findHostTool(const QString &program);

// A path of this test program as a host tool must be given it.
QString hostPath(const QString &path);

struct ToolRun {
    int exitCode = -1; // -1: did not start, crashed or did not finish in time
    QString output;    // standard output, UTF-8
    QString errors;    // standard error
};

// Runs `program` to its end. A program found on the host gets the paths among
// its arguments (also behind "file://" or "key=") as it sees them; any other
// program (our own, given by its path) is run as it is.
ToolRun runHostTool(const QString &program, const QStringList &arguments, int timeoutMs = 120000);

} // namespace testsupport
