#include "app/userdirectory.h"

#include "app/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString folderNotCreated(const QString &path)
{
    return QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(shownPath(path));
}

// Copies the delivered custom texts; a file the user already has stays theirs.
void copyDeliveredCustomTexts(const QString &from, const QString &to, QStringList &problems)
{
    const QDir source(from);
    if (!source.exists())
        return;
    for (const QFileInfo &file : source.entryInfoList(QDir::Files)) {
        const QString target = to + QLatin1Char('/') + file.fileName();
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(file.absoluteFilePath(), target)) {
            problems << QStringLiteral("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.")
                            .arg(shownPath(file.absoluteFilePath()), shownPath(to));
            continue;
        }
        // Delivered files are read-only in an installation; the user's copies are theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}

// A folder the record really names. Without a record the folders are formed
// from their suffixes alone (a lone separator, "Export" at the root): nothing
// is created at the root of the file system then.
bool isNamedFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(fsPath(path));
    return !path.isEmpty() && !QDir(clean).isRoot() && !QFileInfo(clean).dir().isRoot();
}

} // namespace

QStringList prepareUserDirectories(const Directories &dirs)
{
    QStringList problems;
    const QString user = fsPath(dirs.user);
    if (isNamedFolder(dirs.user)) {
        if (!QFileInfo::exists(user) && !QDir().mkpath(user)) {
            problems << folderNotCreated(user);
        } else {
            // Each folder is completed on its own: a user directory made by
            // someone else (or an older version) may lack one of them, and
            // without "customRTFs/" the custom texts would vanish from reports.
            const QString customTexts = user + QStringLiteral("/customRTFs");
            const bool customTextsMissing = !QFileInfo::exists(customTexts);
            for (const QString &folder : {user + QStringLiteral("/Tmp"), customTexts})
                if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
                    problems << folderNotCreated(folder);
            if (customTextsMissing)
                copyDeliveredCustomTexts(fsPath(dirs.program + QStringLiteral("customRTFs")), customTexts, problems);
        }
    }
    const QString exports = fsPath(dirs.exports);
    if (isNamedFolder(dirs.exports) && !QFileInfo::exists(exports) && !QDir().mkpath(exports))
        problems << folderNotCreated(exports);
    return problems;
}
