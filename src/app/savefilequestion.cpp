/*
 * Repeats the save dialog until the user cancels or picks a path that the conflict callback
 * accepts and that either does not exist yet or may be replaced.
 */
#include "app/savefilequestion.h"

#include "app/textfiles.h"
#include "app/userdialogs.h"

#include <QFileInfo>

namespace {
const QString kReplaceQuestion = QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
const QString kReplaceCaption = QStringLiteral("Speichern unter bestätigen");
} // namespace

QString askSaveFilePath(UserDialogs &dialogs, const QString &folder, const QString &defaultName,
                        const QString &filter, const QString &defaultExtension,
                        const std::function<QString(const QString &path)> &conflict)
{
    QString name = defaultName;
    for (;;) {
        const QString path = dialogs.saveFileName(QString(), folder, name, filter, defaultExtension);
        // An empty result means the user cancelled, and it is passed on as it is.
        if (path.isEmpty())
            return path;
        const QString fileName = QFileInfo(fsPath(path)).fileName();
        if (const QString reason = conflict ? conflict(path) : QString(); !reason.isEmpty()) {
            dialogs.information(reason);
        } else if (!QFileInfo::exists(fsPath(path)) ||
                   dialogs.question(kReplaceQuestion.arg(fileName), kReplaceCaption)) {
            return path;
        }
        // The dialog reopens with the file name of the rejected path, so a typed name survives
        // both a refusal and a No to replacing.
        name = fileName;
    }
}
