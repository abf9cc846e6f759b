#pragma once

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace testsupport {

// While it lives, no file of this process can grow beyond `bytes`: a write
// past the limit is cut short and then fails with EFBIG, as on a full disk.
// SIGXFSZ is ignored meanwhile, so the process sees the error instead of
// being ended by the signal. Windows has no such limit (supported() says so);
// the same code paths are checked where it exists.
class FileSizeLimit {
public:
#ifdef _WIN32
    static constexpr bool supported() { return false; }
    explicit FileSizeLimit(unsigned long long) {}
#else
    static constexpr bool supported() { return true; }
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
#endif
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
#ifndef _WIN32
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
#endif
};

} // namespace testsupport
