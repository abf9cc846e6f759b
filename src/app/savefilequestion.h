#pragma once

#include <QString>
#include <functional>

class UserDialogs;

// The save dialog as the program shows it everywhere: an existing file is
// replaced only when the user says so, and a file that may not be written
// (conflict gives the German reason, empty when it may) is refused; either
// way the dialog comes again with the name the user typed. Returns the path,
// empty when the user cancelled. filter uses the "Name|*.ext" form.
QString askSaveFilePath(UserDialogs &dialogs, const QString &folder, const QString &defaultName,
                        const QString &filter, const QString &defaultExtension,
                        const std::function<QString(const QString &path)> &conflict = {});
