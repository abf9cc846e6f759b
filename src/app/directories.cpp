/*
 * Works out the program's directories, either from the developer layout when a marker file lies in
 * the working folder or from the installation record, and reads the version text from the program
 * directory found.
 */
#include "app/directories.h"

#include "app/textfiles.h"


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
    // In the developer layout every directory lies relative to the program folder, and the record
    // is not read at all; e.g. programFolder "C:/dev/bin/" gives report "C:/dev/bin/../reports/".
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
    // Only an empty InstallDir in the 64-bit view switches to the 32-bit view, and then DataDir,
    // UserDir and EditDir are read from that same view.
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
    // Without EditDir, edits stays empty and editsRoot falls back to data.
    if (!edits.isEmpty())
        d.edits = edits + QStringLiteral("\\");
    return d;
}

QString readProgramVersion(const Directories &dirs)
{
    const auto lines = readAnsiLines(dirs.program + QStringLiteral("Programm/") + QLatin1String(files::versionFile));
    // The lines are joined with no separator between them.
    return lines ? lines->join(QString()) : QString();
}
