/*
 * Runs the external programs that check the program's output and returns their exit code, standard
 * output and standard error as a ToolRun. On most systems runHostTool hands the call to runHere, a
 * QProcess with a timeout. On a Windows build under Wine it does something else. Wine is
 * recognised by whether kernel32 offers wine_get_unix_file_name. findHostTool then looks for the
 * tool in the host's Unix bin folders, and hostPath turns drive-letter paths into Unix paths.
 * runOnHost starts the tool through /bin/sh and a small script, then polls a temporary exchange
 * folder until the script's code file appears or the deadline passes.
 */
#include "support/hosttools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace testsupport {

namespace {

// exitCode stays -1 in three cases: the program does not start, it crashes (CrashExit), or it runs
// past timeoutMs. Output written before a kill is still returned.
ToolRun runHere(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        // The killed process is waited for, so it has ended before its remaining output is read
        // and before the QProcess goes out of scope.
        process.waitForFinished();
    }
    if (finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

#ifdef Q_OS_WIN
// Wine's kernel32 translates between its drives and the host's file system;
// on a real Windows these functions do not exist and nothing is translated.
using UnixFileName = char *(CDECL *)(const WCHAR *);
using DosFileName = WCHAR *(CDECL *)(const char *);

using AnyFunction = void (*)();
AnyFunction wineFunction(const char *name)
{
    // GetProcAddress gives null when kernel32 has no export of that name, and this is the only way
    // a real Windows is told apart from Wine here.
    return reinterpret_cast<AnyFunction>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name));
}

bool underWine() { return wineFunction("wine_get_unix_file_name") != nullptr; }

QString unixFileName(const QString &windowsPath)
{
    const auto translate = reinterpret_cast<UnixFileName>(wineFunction("wine_get_unix_file_name"));
    const QString native = QDir::toNativeSeparators(windowsPath);
    // QString stores UTF-16, the same width as WCHAR on Windows, so its buffer is passed directly.
    // When translation is missing or fails, the Windows path comes back unchanged.
    char *unixPath = translate ? translate(reinterpret_cast<const WCHAR *>(native.utf16())) : nullptr;
    if (!unixPath)
        return windowsPath;
    const QString result = QString::fromUtf8(unixPath);
    // The translated buffer is copied into the QString first and then released from the process
    // heap.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

QString dosFileName(const QString &unixPath)
{
    const auto translate = reinterpret_cast<DosFileName>(wineFunction("wine_get_dos_file_name"));
    WCHAR *dosPath = translate ? translate(unixPath.toUtf8().constData()) : nullptr;
    // An empty result means no translation. findHostTool treats it as a missing tool.
    if (!dosPath)
        return {};
    const QString result = QString::fromWCharArray(dosPath);
    HeapFree(GetProcessHeap(), 0, dosPath);
    return result;
}

// Wine starts a Unix program without waiting for it, so the program runs
// inside a script that leaves its output and, last of all, its exit code in
// an exchange folder that this side watches.
ToolRun runOnHost(const QString &tool, const QStringList &arguments, int timeoutMs)
{
    static const QRegularExpression embeddedPath(QStringLiteral("(^|=|file://)([A-Za-z]:[/\\\\].*)$"));
    QStringList handedOver;
    for (const QString &argument : arguments) {
        const QRegularExpressionMatch match = embeddedPath.match(argument);
        handedOver << (match.hasMatch() ? argument.left(match.capturedStart(2)) + hostPath(match.captured(2))
                                        : argument);
    }

    ToolRun run;
    QTemporaryDir exchange;
    const QString script = exchange.filePath(QStringLiteral("run.sh"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return run;
    file.write("here=${0%/*}\n"
               "\"$@\" >\"$here/out\" 2>\"$here/err\" </dev/null\n"
               "echo $? >\"$here/code.part\"\n"
               "mv \"$here/code.part\" \"$here/code\"\n");
    file.close();

    QProcess shell;
    // The shell and its arguments are given as paths that Wine and the host each understand. The
    // shell ending tells nothing about the tool; only the code file does.
    shell.start(dosFileName(QStringLiteral("/bin/sh")), QStringList{hostPath(script), hostPath(tool)} + handedOver);
    shell.waitForFinished();
    const QString codeFile = exchange.filePath(QStringLiteral("code"));
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 20 ms. With the default 120000 ms that is up to about 6000 checks.
    while (!QFile::exists(codeFile) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile code(codeFile);
    if (!code.open(QIODevice::ReadOnly))
        return run; // still running: left to itself, reported as hung
    // trimmed() drops the newline that echo writes after the number.
    run.exitCode = code.readAll().trimmed().toInt();
    auto contents = [&](const char *name) {
        QFile f(exchange.filePath(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    run.output = contents("out");
    run.errors = contents("err");
    return run;
}
#endif

} // namespace

// Under Wine, a program named by a path is one of this build's own programs, so an empty result
// sends runHostTool to runHere. /usr/local/bin is searched before /usr/bin and /bin. Elsewhere,
// findExecutable searches PATH.
QString findHostTool(const QString &program)
{
#ifdef Q_OS_WIN
    if (underWine()) {
        if (program.contains(u'/') || program.contains(u'\\'))
            return {}; // one of our own programs, not the host's
        for (const char *folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
            const QString candidate = dosFileName(QLatin1String(folder) + u'/' + program);
            if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
                return QDir::fromNativeSeparators(candidate);
        }
        return {};
    }
#endif
    return QStandardPaths::findExecutable(program);
}

QString hostPath(const QString &path)
{
#ifdef Q_OS_WIN
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[/\\\\]"));
    // Only absolute drive-letter paths are translated; relative paths, and every path on a real
    // Windows, pass through untouched.
    if (underWine() && drivePath.match(path).hasMatch())
        return unixFileName(path);
#endif
    return path;
}

ToolRun runHostTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
#ifdef Q_OS_WIN
    // A program the host does not have is run as a Windows program through runHere.
    if (underWine()) {
        const QString tool = findHostTool(program);
        if (!tool.isEmpty())
            return runOnHost(tool, arguments, timeoutMs);
    }
#endif
    return runHere(program, arguments, timeoutMs);
}

} // namespace testsupport
