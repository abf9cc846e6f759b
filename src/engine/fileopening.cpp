#include "engine/fileopening.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace engine {

bool openingSwitchedOff()
{
    return qEnvironmentVariable("BRIXTAL_NO_OPEN") == QLatin1String("1");
}

bool openExportedFile(const QString &path)
{
    if (openingSwitchedOff())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace engine
