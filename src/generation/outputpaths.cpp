/*
 * Puts paths into a comparable form and refuses outputs that would land on files the report is
 * read from. comparablePath resolves links and relative parts, and folds letter case where the
 * file system ignores it. installationFileConflict compares canonical paths. It tests whether an
 * existing target lies below the data, report or custom-text folders, or is the options file.
 */
#include "generation/outputpaths.h"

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

bool isBelow(const QString &file, const QString &folder)
{
    // A folder that cannot be resolved gives an empty base, so nothing counts as below it. The
    // added slash keeps a folder named "data2" from matching "data".
    const QString base = QFileInfo(fsPath(folder)).canonicalFilePath();
    return !base.isEmpty() && file.startsWith(base + QLatin1Char('/'), fileNameCase());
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
    // When neither the file nor its folder exists, the cleaned absolute path is the best form
    // left.
    if (folder.isEmpty())
        return foldedWhereCaseBlind(QDir::cleanPath(info.absoluteFilePath()));
    return foldedWhereCaseBlind(folder + QLatin1Char('/') + info.fileName());
}

QString installationFileConflict(const Directories &dirs, const QString &output)
{
    const QFileInfo target(fsPath(output));
    // A target that does not exist yet cannot be an installation file, so it passes.
    if (!target.isFile())
        return {};
    const QString file = target.canonicalFilePath();
    const bool read = isBelow(file, dirs.data) || isBelow(file, dirs.report) ||
                      isBelow(file, dirs.user + QStringLiteral("customRTFs")) ||
                      comparablePath(file) == comparablePath(dirs.user + QLatin1String(files::rpOptions));
    if (!read)
        return {};
    return QStringLiteral("Die Datei \"%1\" gehört zu den Daten, Vorlagen oder eigenen Texten, aus denen der "
                          "Bericht entsteht, und wird nicht überschrieben. Bitte einen anderen Dateinamen wählen.")
        .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
}
