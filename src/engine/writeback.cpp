#include "engine/writeback.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>

namespace engine {

void startWriteback(int handle, qint64 bytes)
{
    // Only a hint: pages already on their way are skipped, and a failure
    // leaves the writing to the flush at the end.
    if (handle >= 0 && bytes > 0)
        sync_file_range(handle, 0, bytes, SYNC_FILE_RANGE_WRITE);
}

} // namespace engine

#else

namespace engine {

void startWriteback(int, qint64)
{
}

} // namespace engine

#endif
