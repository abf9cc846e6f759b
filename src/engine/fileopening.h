#pragma once

#include <QString>

namespace engine {

// Opens an exported file in the desktop's default application, unless the
// environment variable BRIXTAL_NO_OPEN is "1" (tests, batch runs and CI set
// it). Returns whether the file was handed to the desktop.
bool openExportedFile(const QString &path);

bool openingSwitchedOff();

} // namespace engine
