#include "app/directories.h"

#include "app/textfiles.h"

#include <QDir>
#include <QSettings>

namespace {

// The record is written once for the whole machine, but user and export
// folders belong to each user: outside Windows a value may start with "~",
// which stands for the home folder of whoever runs the program.
QString withHomeFolder(const QString &value)
{
#ifndef Q_OS_WIN
    if (value == QLatin1String("~") || value.startsWith(QLatin1String("~/")))
        return QDir::homePath() + value.mid(1);
#endif
    return value;
}

} // namespace

QString SystemInstallationRegistry::value(const QString &name, bool wow64) const
{
#ifndef Q_OS_WIN
    if (wow64)
        return {}; // there is no 32-bit registry view outside Windows
#endif
    // A missing key or value reads as an empty text.
    QSettings settings(QSettings::SystemScope, wow64 ? QStringLiteral("Wow6432Node/Brixtal")
                                                     : QStringLiteral("Brixtal"));
    return withHomeFolder(settings.value(name).toString());
}

Directories resolveInstallationPaths(const QString &programFolder, const QString &workingDir,
                                     const InstallationRegistry &registry)
{
    auto inWorkingDir = [&](const char *name) {
        QString dir = workingDir;
        if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
            dir += QLatin1Char('/');
        return fileExists(dir + QLatin1String(name));
    };

    Directories d;
    if (inWorkingDir(files::useDevPath)) {
        const QString &f = programFolder;
        d.program = f + QStringLiteral("../");
        d.user = f + QStringLiteral("../");
        d.report = f + QStringLiteral("../reports/");
        d.exports = f + QStringLiteral("../Export/");
        d.data = inWorkingDir(files::useDropboxData) ? f + QLatin1String(files::developerDataPath)
                                                     : f + QStringLiteral("../data/");
        return d;
    }

    bool wow64 = false;
    QString installDir = registry.value(QStringLiteral("InstallDir"), false);
    if (installDir.isEmpty()) {
        wow64 = true;
        installDir = registry.value(QStringLiteral("InstallDir"), true);
    }
    // "Programm/" is joined without a separator; installers differ in whether
    // the stored value ends with one, so it is added where it is missing.
    const bool separated = installDir.isEmpty() || installDir.endsWith(QLatin1Char('\\')) ||
                           installDir.endsWith(QLatin1Char('/'));
    d.program = separated ? installDir : installDir + QLatin1Char('\\');
    d.data = installDir + QStringLiteral("\\data\\");
    d.report = installDir + QStringLiteral("\\reports\\");
    d.user = registry.value(QStringLiteral("DataDir"), wow64) + QStringLiteral("\\");
    d.exports = registry.value(QStringLiteral("UserDir"), wow64) + QStringLiteral("\\Export\\");
    const QString edits = registry.value(QStringLiteral("EditDir"), wow64);
    if (!edits.isEmpty())
        d.edits = edits + QStringLiteral("\\");
    return d;
}

QString readProgramVersion(const Directories &dirs)
{
    const auto lines = readAnsiLines(dirs.program + QStringLiteral("Programm/") + QLatin1String(files::versionFile));
    return lines ? lines->join(QString()) : QString();
}
