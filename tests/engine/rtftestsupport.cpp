/*
 * Runs word processors installed on the host to convert test documents, and splits text into words
 * or numbered markers so tests can compare what came through. Both converters first check that the
 * tool exists and then run it with a 180-second limit. They build the expected output path from
 * the source's complete base name and the filter's extension, and return that path only if the
 * file exists. Otherwise they return an empty string and write the reason to *error, so error must
 * not be null.
 */
#include "rtftestsupport.h"
#include "support/hosttools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace rtftest {

QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &outDir,
                               QString *error, QString *log)
{
    if (testsupport::findHostTool(QStringLiteral("libreoffice")).isEmpty()) {
        *error = QStringLiteral("libreoffice not found (tools/install-deps.sh installs it)");
        return {};
    }
    // A fresh profile directory per call keeps concurrent LibreOffice runs from sharing one user
    // installation; it is deleted when profile goes out of scope.
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/lo-rtftest-XXXXXX"));
    const testsupport::ToolRun run = testsupport::runHostTool(
        QStringLiteral("libreoffice"),
        {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
         QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir,
         source},
        180000);
    if (log)
        *log = run.output + run.errors;
    // Only -1 counts as not finishing; any other exit code falls through, and the output file's
    // existence decides success.
    if (run.exitCode == -1) {
        *error = QStringLiteral("libreoffice did not finish");
        return {};
    }
    // The extension is the filter up to its first colon: "txt:Text (encoded):UTF8" gives "txt", so
    // a.rtf becomes outDir/a.txt.
    const QString extension = filter.section(u':', 0, 0);
    const QString target = outDir + u'/' + QFileInfo(source).completeBaseName() + u'.' + extension;
    if (!QFileInfo::exists(target)) {
        *error = QStringLiteral("libreoffice wrote no %1: %2").arg(target, run.output + run.errors);
        return {};
    }
    return target;
}

QString convertWithAbiWord(const QString &source, const QString &filter, const QString &outDir,
                           QString *error)
{
    if (testsupport::findHostTool(QStringLiteral("abiword")).isEmpty()) {
        *error = QStringLiteral("abiword not found (tools/install-deps.sh installs it)");
        return {};
    }
    const QString target = outDir + u'/' + QFileInfo(source).completeBaseName() + u'.' + filter;
    // Deleting a stale target first means the existence check below only succeeds for a file this
    // run wrote.
    QFile::remove(target);
    const testsupport::ToolRun run = testsupport::runHostTool(
        QStringLiteral("abiword"),
        {QStringLiteral("--to=") + filter, QStringLiteral("--to-name=") + target, source}, 180000);
    if (run.exitCode != 0 || !QFileInfo::exists(target)) {
        *error = QStringLiteral("abiword wrote no %1 (exit code %2): %3")
                     .arg(target)
                     .arg(run.exitCode)
                     .arg(run.output + run.errors);
        return {};
    }
    return target;
}

QString pythonWithDocx()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList markersOf(const QString &text)
{
    // Static so the pattern is compiled once; "Z1Z x Z12Z" yields Z1Z then Z12Z.
    static const QRegularExpression marker(QStringLiteral("Z\\d+Z"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace rtftest
