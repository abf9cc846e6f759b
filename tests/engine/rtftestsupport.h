#pragma once

#include <QString>
#include <QStringList>

// LibreOffice, run headless as a real word processor that opens our RTF.
namespace rtftest {

// Converts source into outDir with the given filter (e.g. "pdf",
// "txt:Text (encoded):UTF8"); returns the path of the converted file, or
// an empty string (with the reason in *error) when the conversion failed.
// Each call uses a private profile, so parallel test runs do not collide.
// log, if given, receives what LibreOffice said.
QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &outDir,
                               QString *error, QString *log = nullptr);

// The same with AbiWord ("abiword --to"), a second word processor that
// consultants use; filter is the target's extension ("pdf", "txt").
QString convertWithAbiWord(const QString &source, const QString &filter, const QString &outDir,
                           QString *error);

// The system's Python, where Debian's python3-docx is installed (a Python
// of the user's own, first on the path, does not see it).
QString pythonWithDocx();

// The words of a text, in order: split at white space.
QStringList wordsOf(const QString &text);

// Every numbered marker "ZnZ" of a text, in order: fixtures number their
// pieces of text so that a test sees which arrived and in what order.
QStringList markersOf(const QString &text);

} // namespace rtftest
