#include "engine/filekind.h"

#include "engine/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace engine {

bool isDeviceOrPipe(const QString &path)
{
    // QFileInfo follows links and knows regular files and folders on every
    // system; whatever else exists is a node of the kinds meant here.
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

namespace {

// Why opening path for reading fails, from the system's code; empty when it
// opens.
QString openFailure(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (file.open(QIODevice::ReadOnly))
        return {};
    const int systemError = errno;
    if (systemError == ENOENT)
        return QStringLiteral("fehlt");
    if (systemError == 0)
        return QStringLiteral("kann nicht gelesen werden");
    const QString reason = systemErrorReason(systemError, FileAccess::Read);
    return QStringLiteral("kann nicht gelesen werden: %1")
        .arg(reason.isEmpty() ? unknownSystemErrorReason(systemError) : reason);
}

} // namespace

QString fileProblem(const QString &path, bool emptyIsAProblem)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("fehlt");
    if (!info.exists()) {
        // Not found may also be not reachable: a name too long, a link
        // that leads back to itself.
        const QString unreachable = openFailure(path);
        return unreachable.contains(QLatin1Char(':')) ? unreachable : QStringLiteral("fehlt");
    }
    if (info.isDir())
        return QStringLiteral("ist ein Ordner");
    if (!info.isFile())
        return QStringLiteral("ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe");
    if (const QString unreadable = openFailure(path); !unreadable.isEmpty())
        return unreadable;
    if (emptyIsAProblem && info.size() == 0)
        return QStringLiteral("ist leer");
    return {};
}

} // namespace engine
