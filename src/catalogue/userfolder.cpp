#include "catalogue/userfolder.h"

#include "app/appstate.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "catalogue/measurefolder.h"
#include "catalogue/textblockwriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

QString withoutTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

} // namespace

QString copyMeasureFiles(const AppState &state, const QString &key)
{
    const QString source = state.measureFolder(key);
    const QString target = userFolderOf(state, key);
    for (const QString &entry : textFolderFileNames(state)) {
        // A name that is not a plain file name would reach outside the folders.
        if (!isPlainFileName(entry))
            continue;
        const QString name = state.storedName(entry);
        const QString from = fsPath(source + name);
        const QString to = fsPath(target + name);
        if (!QFileInfo(from).isFile() || QFileInfo::exists(to))
            continue; // not delivered for this measure
        if (!QFile::copy(from, to))
            return source + name;
        // The copy keeps the permissions of the delivered file, which may be
        // write-protected; the user's own copy must take the user's saves.
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return {};
}

bool ensureUserFolder(const AppState &state, const QString &key, UserDialogs &dialogs)
{
    if (key.isEmpty())
        return false;
    const QString folder = userFolderOf(state, key);
    if (directoryExists(folder))
        return true;
    // Beside the delivered catalogue one level is made (the measure folder
    // must be there); in a separate folder for edits the measure's may be new.
    errno = 0;
    const bool made = isPlainFileName(key) && (state.dirs.edits.isEmpty() ? QDir().mkdir(fsPath(folder))
                                                                          : QDir().mkpath(fsPath(folder)));
    if (!made) {
        // The folder as the system knows it ("bin/../data" cleaned), and why.
        const int systemError = errno;
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(fsPath(folder))) + QDir::separator();
        const QFileInfo inTheWay(QDir::cleanPath(fsPath(folder)));
        const QString reason = inTheWay.exists() && !inTheWay.isDir()
                                   ? QStringLiteral("an seiner Stelle liegt eine Datei gleichen Namens")
                                   : engine::writeFailureReason(fsPath(folder), systemError);
        dialogs.information(QStringLiteral("Folgender Ordner konnte nicht angelegt werden: ") + shown +
                            QStringLiteral("\nGrund: %1.").arg(reason));
        return false;
    }
    const QString failed = copyMeasureFiles(state, key);
    if (failed.isEmpty())
        return true;
    // Only the copies just made are in there.
    QDir(fsPath(folder)).removeRecursively();
    dialogs.information(
        QStringLiteral("Folgende Datei konnte nicht in den Ordner für Ihre Änderungen kopiert "
                       "werden: ") +
        failed + QStringLiteral("\nEs wurde nichts gespeichert."));
    return false;
}

QString userFolderBackupName(const QDateTime &when)
{
    QString stamp = when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    stamp.replace(QLatin1Char(' '), QLatin1Char('.'));
    stamp.replace(QLatin1Char(':'), QLatin1Char('.'));
    stamp.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("ucd_") + stamp;
}

ResetOutcome resetUserChanges(const AppState &state, const QString &key, UserDialogs &dialogs,
                              const QDateTime &now)
{
    const bool yes =
        dialogs.question(QStringLiteral("Möchten Sie alle von Ihnen gemachten Textänderungen für diese "
                                        "Maßnahme wirklich zurücksetzen? "
                                        "Diese Aktion kann nicht rückgängig gemacht werden."),
                         QStringLiteral("Sind Sie sicher?"));
    if (!yes || key.isEmpty())
        return ResetOutcome::Declined;
    const QString folder = userFolderOf(state, key);
    if (!directoryExists(folder))
        return ResetOutcome::NoUserFolder;
    const QString backup = fsPath(userFolderParentOf(state, key) + userFolderBackupName(now));
    // Checked first: some systems let a rename replace an empty folder.
    if (QFileInfo::exists(backup) || !QDir().rename(fsPath(withoutTrailingSlash(folder)), backup)) {
        dialogs.information(QStringLiteral("Folgender Ordner konnte nicht verändert werden:") + folder);
        return ResetOutcome::Failed;
    }
    dialogs.information(QStringLiteral("Die Änderungen wurden zurückgesetzt."));
    return ResetOutcome::Reset;
}
