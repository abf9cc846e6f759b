#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace testsupport {

// Like QFile::copy, an existing file is kept: fixtures layer folders on one
// another and the first one's files win.
inline void copyFileBytes(const QString &from, const QString &to)
{
    if (QFile::exists(to))
        return;
    QFile in(from), out(to);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.readAll());
}

// Recursive copy of a folder (hidden files included); used by tests and benchmarks.
// The bytes are copied by hand: QFile::copy syncs every file to disk, which
// makes a fixture of the whole sample catalogue take many seconds.
inline void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            copyFileBytes(src, dst);
    }
}

} // namespace testsupport
