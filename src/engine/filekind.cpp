#include "engine/filekind.h"

#include <QFile>
#include <QFileInfo>

namespace engine {

bool isDeviceOrPipe(const QString &path)
{
    // QFileInfo follows links and knows regular files and folders on every
    // system; whatever else exists is a node of the kinds meant here.
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

QString fileProblem(const QString &path, bool emptyIsAProblem)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("fehlt");
    if (info.isDir())
        return QStringLiteral("ist ein Ordner");
    if (!info.isFile())
        return QStringLiteral("ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe");
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return QStringLiteral("kann nicht gelesen werden");
    if (emptyIsAProblem && info.size() == 0)
        return QStringLiteral("ist leer");
    return {};
}

} // namespace engine
