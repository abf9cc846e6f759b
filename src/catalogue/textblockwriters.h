#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;
class UserDialogs;

// Writing edited content back into a measure's files, each in exactly the
// layout its reader (textblockreader, listfile, tablefile) reads back. Texts
// come in as the controls hold them, line breaks as CR LF or LF.
//
// Every write replaces its file atomically through writeTextFile and tells the
// user the outcome ("Datei erfolgreich gespeichert." or "Folgende Datei konnte
// nicht geöffnet werden: " + path). With encoded data the file name and the
// whole content are encoded. A write is refused, with a message and nothing
// written, when its caption has no file in the text-block table, when a name
// from the data files is not a plain file name, or when the text holds
// characters that Windows-1252 cannot store (they would turn into "?").

// User: the measure's user folder (measure folder + "ucd/"), which the caller
// has made sure exists; the delivered files are never touched. Administrator:
// the measure folder itself, i.e. the delivered data.
enum class SaveTarget { User, Administrator };

// data directory + key + "/" (+ "ucd/" for the user target).
QString saveFolderOf(const AppState &state, const QString &key, SaveTarget target);

// The file contents, without the final line end that writeTextFile adds.
// Each builder is pure; the writers below add the file handling.

// One line: every line break of the memo becomes "<br>".
QString isfpPageContent(const QString &memoText);
// "<p>", "<b>caption</b>", "<br>", the text's lines, "</p>"; for "Einleitung" the text alone.
QString sectionBlockContent(const QString &caption, const QString &text);
// The construction layers of the memo as a legend list. The number that the
// construction memo shows in front of each layer ("1   " up to 9, "10 " from
// 10 on) is removed where a line carries one; empty lines are no layers.
QStringList constructionItems(const QString &memoText);
QString constructionListContent(const QString &memoText);
// The pros-and-cons table; blank items (the grids' spare rows) are left out.
QString prosConsContent(const QStringList &pros, const QStringList &cons);
// The costs table: rows[0] is the header row (written as "<th" cells), then
// the cost rows; always 9 rows of 5 cells, missing cells written empty.
inline constexpr int kCostTableRows = 9;
inline constexpr int kCostTableCells = 5;
QString costTableContent(const QList<QStringList> &rows);

// The writers; true when the file was written. key = the measure's key.
// page: 1 writes "Kurzbeschreibung", 2 "ZuBeachten".
bool writeIsfpPage(const AppState &state, const QString &key, int page, const QString &memoText,
                   SaveTarget target, UserDialogs &dialogs);
// caption: the text block the text belongs to (the one the section memo shows).
bool writeSectionBlock(const AppState &state, const QString &key, const QString &caption, const QString &text,
                       SaveTarget target, UserDialogs &dialogs);
bool writeConstructionList(const AppState &state, const QString &text, const QString &key, SaveTarget target,
                           UserDialogs &dialogs);
bool writeProsCons(const AppState &state, const QString &key, const QStringList &pros,
                   const QStringList &cons, SaveTarget target, UserDialogs &dialogs);
// The costs as costRowsForSaving leaves them (the "Summe" row worked out
// anew, filled lines above it); a value that is no number is refused.
bool writeCostTable(const AppState &state, const QString &key, const QList<QStringList> &rows,
                    SaveTarget target, UserDialogs &dialogs);

