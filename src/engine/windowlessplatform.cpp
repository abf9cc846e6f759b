#include "engine/windowlessplatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace engine {

void useWindowlessPlatform()
{
#ifdef Q_OS_WIN
    qunsetenv("QT_QPA_PLATFORM");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

} // namespace engine
