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
    const QString absolute = QDir::cleanPath(QFileInfo(fsPath(path)).absoluteFilePath());
    // What is not there yet (the file, or folders on its way) may still be
    // reached through a link in the part that is.
    QFileInfo there(absolute);
    QStringList missing;
    while (!there.exists() && !there.isRoot() && !there.fileName().isEmpty()) {
        missing.prepend(there.fileName());
        there.setFile(there.absolutePath());
    }
    QString comparable = there.canonicalFilePath();
    if (comparable.isEmpty())
        return foldedWhereCaseBlind(absolute);
    for (const QString &name : missing)
        comparable += (comparable.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
    return foldedWhereCaseBlind(comparable);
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
        // An empty entry would stand for the working folder. A folder that
        // is not there yet is guarded too: it may be made later.
        QString named = folder;
        while (named.size() > 1 && (named.endsWith(QLatin1Char('/')) || named.endsWith(QLatin1Char('\\'))))
            named.chop(1); // so that a folder not there yet is found by its name in its parent
        if (!named.isEmpty())
            m_folders << comparablePath(named);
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
    // Not only the files there now: the program also reads files by their
    // mere presence (the marker files in "Programm/" and beside the program,
    // a template or a custom text of a known name), so a new file below
    // these folders could change what it does.
    const bool installed =
        std::any_of(m_folders.begin(), m_folders.end(), [&](const QString &folder) { return isBelow(file, folder); });
    if (!installed && !m_files.contains(file))
        return {};
    if (!QFileInfo::exists(fsPath(output)))
        return QStringLiteral("Die Datei \"%1\" wird nicht angelegt: ihr Ordner gehört zum Programm oder zu den "
                              "Daten, Vorlagen oder eigenen Texten, aus denen der Bericht entsteht. Bitte einen "
                              "anderen Ordner wählen.")
            .arg(shown(output));
    return QStringLiteral("Die Datei \"%1\" gehört zum Programm oder zu den Daten, Vorlagen oder eigenen Texten, aus "
                          "denen der Bericht entsteht, und wird nicht überschrieben. Bitte einen anderen Dateinamen "
                          "wählen.")
        .arg(shown(output));
}
