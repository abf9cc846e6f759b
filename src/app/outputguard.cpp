#include "app/outputguard.h"

#include "app/directories.h"
#include "app/textfiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where letter case does not tell files apart, it does not tell paths apart.
QString foldedWhereCaseBlind(const QString &path)
{
    return fileNameCase() == Qt::CaseInsensitive ? path.toCaseFolded() : path;
}

} // namespace

QString comparablePath(const QString &path)
{
    const QFileInfo info(fsPath(path));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return foldedWhereCaseBlind(canonical);
    // Not there yet: its folder may still be reached through a link.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return foldedWhereCaseBlind(QDir::cleanPath(info.absoluteFilePath()));
    return foldedWhereCaseBlind(folder + QLatin1Char('/') + info.fileName());
}

namespace {

bool isBelow(const QString &file, const QString &folder)
{
    return file.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(fsPath(path)).absoluteFilePath()));
}

} // namespace

OutputGuard::OutputGuard(const Directories &dirs, const QString &executableFolder)
{
    const QString folders[] = {
        dirs.data,
        dirs.report,
        dirs.editsRoot(),
        dirs.program + QStringLiteral("Programm"),
        dirs.program + QStringLiteral("images"),
        dirs.user + QStringLiteral("customRTFs"),
        executableFolder,
    };
    for (const QString &folder : folders) {
        // An empty entry would stand for the working folder.
        const QString canonical = folder.isEmpty() ? QString() : QFileInfo(fsPath(folder)).canonicalFilePath();
        if (!canonical.isEmpty())
            m_folders << foldedWhereCaseBlind(canonical);
    }
    m_files << comparablePath(dirs.user + QLatin1String(files::rpOptions));
}

void OutputGuard::protectFile(const QString &path)
{
    if (!path.isEmpty())
        m_inputs << comparablePath(path);
}

QString OutputGuard::conflict(const QString &output) const
{
    const QString file = comparablePath(output);
    if (m_inputs.contains(file))
        return QStringLiteral("Die Datei \"%1\" wird für diesen Bericht gelesen und wird daher nicht überschrieben. "
                              "Bitte einen anderen Dateinamen wählen.")
            .arg(shown(output));
    const bool existing = QFileInfo::exists(fsPath(output));
    const bool installed = std::any_of(m_folders.begin(), m_folders.end(),
                                       [&](const QString &folder) { return existing && isBelow(file, folder); });
    if (!installed && !m_files.contains(file))
        return {};
    return QStringLiteral("Die Datei \"%1\" gehört zum Programm oder zu den Daten, Vorlagen oder eigenen Texten, aus "
                          "denen der Bericht entsteht, und wird nicht überschrieben. Bitte einen anderen Dateinamen "
                          "wählen.")
        .arg(shown(output));
}
