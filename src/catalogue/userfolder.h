#pragma once

#include <QDateTime>
#include <QString>

struct AppState;
class UserDialogs;

// The user folder of a measure (measure folder + "ucd/") holds the user's own
// version of its texts: created on the first save as a copy of the delivered
// files, set aside under a time-stamped name by a reset. The folder name and
// its suffix are never encoded; the file names inside it are, with encoded data.
// key = the measure's key; an empty key means no measure is selected.

// Makes sure the user folder exists and is complete. A new folder receives a
// copy of every file of textFolderFileNames that the measure folder holds;
// files already there are never overwritten. false, after telling the user,
// when the folder cannot be created ("Folgender Ordner konnte nicht angelegt
// werden: " + folder) or a file cannot be copied (the new folder is removed
// again, so the readers never meet a half-filled one). Nothing is written to
// the measure folder either way.
bool ensureUserFolder(const AppState &state, const QString &key, UserDialogs &dialogs);

// Copies the text folder's files into the (new) user folder; a file missing from the
// measure folder is skipped. Returns the measure-folder path of the first file
// that could not be copied, empty when all arrived.
QString copyMeasureFiles(const AppState &state, const QString &key);

// "ucd_" + the reset's date and time with every blank, colon and point as "_":
// 11 December 2026 14:05:09 gives "ucd_11_12_2026_14_05_09".
QString userFolderBackupName(const QDateTime &when);

enum class ResetOutcome {
    Declined,     // no measure selected, or the user answered No
    NoUserFolder, // nothing to reset (not reported)
    Reset,        // set aside; "Die Änderungen wurden zurückgesetzt."
    Failed,       // "Folgender Ordner konnte nicht verändert werden:" + folder; still in use
};

// Asks whether all changes of the measure are to be reset (also when none is
// selected) and, on Yes, renames its user folder to the backup name beside
// it. Nothing is deleted; a backup name already taken (a second reset in the
// same second) makes the renaming fail.
ResetOutcome resetUserChanges(const AppState &state, const QString &key, UserDialogs &dialogs,
                              const QDateTime &now = QDateTime::currentDateTime());
