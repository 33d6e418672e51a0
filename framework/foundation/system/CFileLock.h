#pragma once

namespace Morvik {
namespace System {

// An exclusive lock between processes (flock) on a lock file, held for the
// object's life. The lock file is created when missing and never removed. A
// lock that another holder keeps past the wait, or a lock path that is not a
// regular file, leaves the object without the lock: the caller goes on
// unguarded rather than hang.
class CFileLock
{
public:
    // How long the constructor waits for another holder by default, in milliseconds.
    static constexpr int kWaitMilliseconds = 2000;

    // Takes the lock on the file at path, waiting at most that long for another holder (0: not at all).
    explicit CFileLock(const char* path, int waitMilliseconds = kWaitMilliseconds);
    // Gives it back.
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Whether the lock is held.
    bool IsHeld() const { return m_held; }

private:
    int m_descriptor;
    bool m_held;
};

} // namespace System
} // namespace Morvik
