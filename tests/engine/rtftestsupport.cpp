#include "rtftestsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace rtftest {

QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &outDir,
                               QString *error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (program.isEmpty()) {
        *error = QStringLiteral("libreoffice not found (tools/install-deps.sh installs it)");
        return {};
    }
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/lo-rtftest-XXXXXX"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program,
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, source});
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("libreoffice did not finish");
        return {};
    }
    const QString extension = filter.section(u':', 0, 0);
    const QString target = outDir + u'/' + QFileInfo(source).completeBaseName() + u'.' + extension;
    if (!QFileInfo::exists(target)) {
        *error = QStringLiteral("libreoffice wrote no %1: %2")
                     .arg(target, QString::fromLocal8Bit(process.readAll()));
        return {};
    }
    return target;
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList markersOf(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("Z\\d+Z"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace rtftest
