#pragma once

#include <QString>
#include <QStringList>

struct AppState;

// Where a measure's files lie. The key is the measure ID as stored (encoded
// with encoded data, AppState::measureKey); every name below the data
// directory is joined in its stored form (AppState::storedName).

// Fixed file names of a measure folder (plain; callers pass them through storedName).
namespace measurefiles {
inline constexpr auto prosCons = "TblKon.txt";
inline constexpr auto constructionList = "ElAsSm.txt";
inline constexpr auto costs = "TblBk.txt";
inline constexpr auto thermalData = "ElTd.txt";
inline constexpr auto pictureLegend = "TxtAp.txt";
inline constexpr auto footnotes = "ElEk1.txt";
inline constexpr auto economicNotes = "ElEk2.txt";
} // namespace measurefiles

// Every file the readers may take from a measure's text folder, plain: the
// files "dataset.ini" lists and the fixed ones read user folder first (pros
// and cons, construction list, costs), each once. A new user folder receives
// a copy of each of them, or the readers would miss those not copied.
QStringList textFolderFileNames(const AppState &state);

// The folder the user-folder-first readers read from: the measure folder's
// "ucd/" when that directory exists, otherwise the measure folder itself.
// The choice holds for the whole folder: a file missing from an existing
// user folder is not looked for in the measure folder. Ends with "/".
QString textFolderOf(const AppState &state, const QString &key);

// The user folder of a measure (measure folder + "ucd/"), whether it exists or
// not. With a separate folder for edits (Directories::edits) it lies there,
// below a folder named like the measure folder.
QString userFolderOf(const AppState &state, const QString &key);
// The folder holding the user folder and its backups.
QString userFolderParentOf(const AppState &state, const QString &key);

// Text folder + the fixed file name in its stored form.
QString textFolderFile(const AppState &state, const QString &key, const char *fileName);
// Measure folder + the fixed file name in its stored form.
QString measureFolderFile(const AppState &state, const QString &key, const char *fileName);

// Captions whose file is a table, a picture or a list rather than a text
// block ("Tbl", "AbbAsSm", "TxtAp", "ElTd" in the plain file name, case-sensitive).
bool namesTableOrList(const QString &fileName);

// The text block of a caption in the measure's text folder: the file of the
// LAST caption equal to the text (a caption that stands twice in
// "dataset.ini" shows its last entry), in its stored form. Empty when the
// caption is unknown or its file is a table, picture or list.
QString textBlockPath(const AppState &state, const QString &key, const QString &caption);

// The source note of a measure ("TextQuelle", always from the measure
// folder), read as one text; empty when the block is missing.
QString readTextSource(const AppState &state, const QString &key);
