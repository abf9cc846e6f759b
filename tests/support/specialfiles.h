#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace testsupport {

// Makes a named pipe at path; false where the system has none in its file
// system (Windows), and the test then skips.
inline bool makeNamedPipe(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

} // namespace testsupport
