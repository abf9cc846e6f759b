#include "engine/windowlessplatform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace engine {

void useWindowlessPlatform()
{
#ifdef Q_OS_WIN
    qunsetenv("QT_QPA_PLATFORM");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A batch job started without a login session (cron, a container) has
    // no XDG_RUNTIME_DIR: Qt then takes a folder of its own in the temporary
    // folder and says so in English on standard error, where our users read
    // only German. It is given that same folder here.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const passwd *user = getpwuid(geteuid());
        const QByteArray name = user && user->pw_name ? QByteArray(user->pw_name) : QByteArray::number(geteuid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath()) + "/runtime-" + name);
    }
#endif
}

} // namespace engine
