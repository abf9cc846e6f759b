/*
 * Hands an exported file to the desktop, unless an environment variable switches that off.
 */
#include "engine/fileopening.h"

#include "engine/booleantext.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace engine {

bool openingSwitchedOff()
{
    // Text that booleanFromText cannot read counts as not switched off.
    return booleanFromText(qEnvironmentVariable("BRIXTAL_NO_OPEN")).value_or(false);
}

bool openExportedFile(const QString &path)
{
    if (openingSwitchedOff())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace engine
