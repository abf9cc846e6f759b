#pragma once

#include <QtGlobal>

namespace engine {

// Asks the system to start writing the first `bytes` bytes of the open file
// `handle` (a file descriptor) to its disk now, without waiting for them.
// A file that is flushed to disk when it is complete (every file written
// through a CheckedSaveFile) then waits at the end only for what was
// written last, not for all of it. Does nothing where the system has no
// such call (Windows).
void startWriteback(int handle, qint64 bytes);

} // namespace engine
