#pragma once

#include "app/pathconventions.h"
#include "engine/filewriting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The small file helpers every part of the program uses (paths reach the
// file system through fsPath(), app/pathconventions.h).

bool fileExists(const QString &path);       // the file can be opened for reading
bool directoryExists(const QString &path);  // false for an empty path

// The text files the program reads (report and title-data files, the data
// files of the catalogue, text blocks, the custom texts' index) are small;
// one larger than this is a wrong file and is not read at all, so that
// reading it neither takes minutes nor exhausts the memory.
inline constexpr qint64 kMaxTextFileBytes = 8 * 1024 * 1024;

// Why a text file is not read although it is there: it is larger than
// kMaxTextFileBytes. German words that complete "die Datei "…" " and name
// its size; empty for any other file.
QString textFileSizeProblem(const QString &path);
// Why a text file cannot be read, in the same form: its size, or what
// engine::fileProblem says ("fehlt", "ist ein Ordner" …); empty when it can.
QString textFileProblem(const QString &path);
// What a reader that failed says: its usual message, or the file's size
// when that is why.
QString textFileOpenMessage(const QString &path, const QString &usual);

// The lines of a Windows-1252 text file, without their line ends (LF, CR LF
// or a CR alone). A CR left in front of the CR LF (as some writers produce)
// reads as a trailing blank.
// Lines of any length are returned whole. nullopt when the file cannot be read.
// A file that starts with the UTF-8 byte-order mark is UTF-8: that is how
// toTextFileContent() writes a text that Windows-1252 cannot hold.
std::optional<QStringList> readAnsiLines(const QString &path);

// The text of a key file a user may have saved with any editor (report
// files, title-data files): UTF-8 or UTF-16 after a byte-order mark, UTF-8
// without one when the bytes are valid UTF-8 with multi-byte sequences,
// otherwise Windows-1252. The program itself writes what toTextFileContent()
// gives.
QString decodeKeyFileText(const QByteArray &bytes);
// Its lines, as readAnsiLines gives them. nullopt when it cannot be read.
std::optional<QStringList> readKeyFileLines(const QString &path);

// The whole file as one text: every line followed by one blank, double blanks
// reduced in one pass, "[" and "]" turned into "(" and ")". Empty when the
// file cannot be read. decode: every line goes through decodeText first.
QString readTextFile(const QString &path, bool decode);

// Lines joined by CR LF and written as Windows-1252.
QByteArray toAnsiFileContent(const QString &text);

// Lines joined by CR LF, as Windows-1252 whenever every character fits it
// (the files stay as other programs have always read them), otherwise as
// UTF-8 after a byte-order mark, so that a name such as "Ayşe Yılmaz" is
// kept whole instead of turning into "?". readAnsiLines and
// readKeyFileLines take either form.
QByteArray toTextFileContent(const QString &text);

// Replaces the file with the text and one line end (toTextFileContent),
// atomically: either the whole new content is there or
// the old file is untouched. A failure's message names the path and the
// reason ("Folgende Datei konnte nicht geschrieben werden: … Grund: kein
// Speicherplatz auf dem Datenträger."); savedMessage() is what the user sees
// on success.
using WriteOutcome = engine::WriteResult;
WriteOutcome writeTextFile(const QString &path, const QString &text);
QString savedMessage(); // "Datei erfolgreich gespeichert."
QString outcomeMessage(const WriteOutcome &outcome); // savedMessage() or the failure

// Atomic write of raw bytes, with the same messages as writeTextFile.
WriteOutcome writeFileAtomically(const QString &path, const QByteArray &bytes);

QString trimControl(const QString &text); // strips codes <= 32 at both ends

// A name taken from a data file (dataset.ini, selectedindex.txt, the custom
// texts' index) names a file or folder inside the folder it belongs to: no
// separator, no drive, not "." or "..". An empty name (nothing named) passes.
bool isPlainFileName(const QString &name);
