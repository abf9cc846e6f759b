#pragma once

#include "app/directories.h"

#include <QString>
#include <QStringList>

// An installation keeps its delivered files read-only and gives every user a
// writable user directory ("Tmp/", "customRTFs/", "rpOptions.txt") and export
// directory of their own, named by the installer's record. On the first start
// of a user these folders do not exist yet: they are created, and the custom
// texts delivered with the program ("customRTFs/" of the program directory)
// are copied into the user's "customRTFs/" so that they can be edited there.
//
// Returns the German messages of what could not be done (empty when all went
// well); the program still starts, the commands that need a missing folder
// report it again when they run.
QStringList prepareUserDirectories(const Directories &dirs);
