#pragma once
// A file-size limit for the tests of writers: while the object lives, a write past the limit fails
// (EFBIG) instead of ending the process (SIGXFSZ is ignored).
#include <csignal>
#include <sys/resource.h>

class CFileSizeLimit
{
public:
    // Limits the files this process writes to bytes.
    explicit CFileSizeLimit(rlim_t bytes)
    {
        m_held = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_held = m_held && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        if (m_held)
            setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool IsHeld() const { return m_held; }

private:
    struct rlimit m_before;
    void (*m_signal)(int);
    bool m_held;
};
