#pragma once

#include "app/customtexts.h"

#include <QString>
#include <QStringList>

struct AppState;
struct Directories;
class UserDialogs;

// Start-up configuration read from the installation's files.

// A data-directory file as lines: the name encoded and every line decoded
// with encoded data. A file that cannot be opened is reported and gives no lines.
QStringList readTextLines(const AppState &state, const QString &name, UserDialogs &dialogs);

// No plain "dataset.ini" in the data directory means encoded data.
bool dataDirectoryIsEncoded(const Directories &dirs);

// "Programm/_enableTextEditing.txt" and "Programm/_enableCol.txt" below the program directory.
bool administratorModeEnabled(const Directories &dirs);
bool columnChoiceMarkerPresent(const Directories &dirs);

// Fills the text-block table from "dataset.ini".
void loadTextBlockTable(AppState &state, UserDialogs &dialogs);

// The groups of "customRTFs\index.txt" in the user directory; none when absent.
// What the file holds but cannot be shown is told through dialogs, naming the file.
QList<CustomGroup> readCustomTextIndex(const AppState &state, UserDialogs &dialogs);

// The index of the custom texts: user directory + "customRTFs\index.txt".
QString customTextIndexPath(const AppState &state);

// Picture and RTF file of a custom text.
QString customTextPicturePath(const AppState &state, const QString &fileBaseName);
QString customTextRtfPath(const AppState &state, const QString &fileBaseName);
