/*
 * Ignores SIGXFSZ where __unix__ is defined, and nothing elsewhere.
 */
#include "engine/filesizesignal.h"

#ifdef __unix__
#include <csignal>
#endif

namespace engine {

void reportFileSizeLimitAsError()
{
#ifdef __unix__
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace engine
