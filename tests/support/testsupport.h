#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "support/filetree.h"

// Small helpers shared by all test programs.
namespace testsupport {

// Writes raw bytes, creating parent folders; the bytes are what lands on disk.
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// Text written as Windows-1252 with CR LF line ends ("\n" in the text).
void writeAnsi(const QString &path, const QString &text);

// A path as the program shows it in a message: with the platform's separators.
QString shown(const QString &path);

QString fixture(const QString &relative); // BRIXTAL_FIXTURES + "/" + relative
QString sampleDir();                      // the committed sample installation
QString buildDir();                       // the build folder (staged installation lives here)

// The environment of a batch job on a machine without a display, with the
// platform `platform` left set for other programs (empty: none). Windows
// always has its desktop; under Wine, DISPLAY is how that desktop exists at
// all, so it stays there.
QProcessEnvironment batchEnvironment(const QString &platform);

// Whether taking the write permission of a folder stops this process from
// writing into it: not for root, and not on Windows, where the read-only
// attribute of a folder does not protect its content.
bool folderWriteProtectionHolds();

// The messages that say more than that pictures are missing: the committed
// sample has no pictures (they are drawn at build time), so exports from it
// name them, and tests of other things look past that.
inline QStringList beyondMissingPictures(const QStringList &messages)
{
    QStringList rest;
    for (const QString &message : messages) {
        QStringList lines = message.split(QLatin1Char('\n'));
        if (lines.size() > 1 && lines.front().endsWith(QLatin1String("fehlt:")))
            lines.removeFirst();
        if (!std::all_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(QLatin1String("Bild: ")); }))
            rest << message;
    }
    return rest;
}

} // namespace testsupport

#include <ostream>
// Readable QStrings in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
