/*
 * Holds the shared helpers of the test programs and their common main. The helpers write and read
 * files and produce Windows-1252 text. They also build the environment for child processes run
 * without a display, build paths from folders fixed at build time, and report whether folder
 * permissions bind. main sets the platform plugin, creates the application, loads the hyphenation
 * patterns, and only then starts the tests.
 */
#include "support/testsupport.h"

#include "engine/layout/hyphenation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#if __has_include(<QApplication>)
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace testsupport {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QProcessEnvironment batchEnvironment(const QString &platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
    // Without these variables, a child process finds no display to connect to.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
#endif
    if (platform.isEmpty())
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Parent folders are created first. An open failure throws, so the test stops.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAnsi(const QString &path, const QString &text)
{
    QByteArray out;
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    for (QChar c : crlf) {
        const ushort u = c.unicode();
        // A UTF-16 unit below 256 becomes the same byte, the euro sign becomes 0x80, and anything
        // else becomes '?'. "Maß\n" gives M, a, 0xDF, CR, LF.
        out.append(u < 256 ? char(u) : (u == 0x20AC ? char(0x80) : '?'));
    }
    writeBytes(path, out);
}

// The folders come from macros set at build time; string-literal joining adds the slash.
QString fixture(const QString &relative) { return QStringLiteral(BRIXTAL_FIXTURES "/") + relative; }
QString sampleDir() { return QStringLiteral(BRIXTAL_SAMPLE); }
QString buildDir() { return QStringLiteral(BRIXTAL_BUILD); }

bool folderWriteProtectionHolds()
{
#ifdef Q_OS_WIN
    return false;
#else
    // Folder permissions do not stop a process whose effective user id is 0.
    return geteuid() != 0;
#endif
}

} // namespace testsupport

int main(int argc, char **argv)
{
#ifndef Q_OS_WIN
    // No display needed. (On Windows the offscreen platform knows no fonts;
    // the native one opens no window unless a test shows one.)
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#endif
    // The application is created before InitGoogleTest and receives argc by reference, so it can
    // take its own options out of argv before the test framework reads them.
    TestApplication app(argc, argv);
    // Text is laid out as the installed program lays it out: hyphenated.
    engine::setHyphenationPatternFile(QStringLiteral(BRIXTAL_HYPHEN_PATTERNS));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
