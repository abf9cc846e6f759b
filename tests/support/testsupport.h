#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "support/filetree.h"

// Small helpers shared by all test programs.
namespace testsupport {

// Writes raw bytes, creating parent folders; the bytes are what lands on disk.
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// Text written as Windows-1252 with CR LF line ends ("\n" in the text).
void writeAnsi(const QString &path, const QString &text);

QString fixture(const QString &relative); // BRIXTAL_FIXTURES + "/" + relative
QString sampleDir();                      // the committed sample installation
QString buildDir();                       // the build folder (staged installation lives here)

} // namespace testsupport

#include <ostream>
// Readable QStrings in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
