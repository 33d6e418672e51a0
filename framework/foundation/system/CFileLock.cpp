/*
 * Takes an exclusive flock in the constructor, polling until it is held or the time runs out, and
 * gives it up by closing the descriptor. A failure to open is recorded apart from a lock that
 * stays taken.
 */
#include "framework/foundation/system/CFileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Morvik {
namespace System {

CFileLock::CFileLock(const char* path, int waitMilliseconds)
    : m_descriptor(-1), m_held(false), m_opened(false), m_openError(ENOENT)
{
    if (!path || !*path)
        return;
    // Without waiting on a named pipe, and never through a link.
    m_descriptor = open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_descriptor < 0) {
        m_openError = errno;
        return;
    }
    struct stat status;
    if (fstat(m_descriptor, &status) != 0) {
        m_openError = errno;
        return;
    }
    // Checked on the open descriptor, so the answer holds even if the path is replaced meanwhile.
    if (!S_ISREG(status.st_mode)) {
        m_openError = ENOTSUP;
        return;
    }
    m_opened = true;
    m_openError = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // The lock is tried before the clock is read, so a wait of 0 still gets one try; 12 ms gives
    // tries at about 0, 5, 10 and 15 ms.
    while (!(m_held = flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

CFileLock::~CFileLock()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

} // namespace System
} // namespace Morvik
