#pragma once

namespace Morvik {
namespace System {

// An exclusive lock between processes (flock) on a lock file, held for the
// object's life. The lock file is created when missing and never removed. A
// lock that another holder keeps past the wait, or a lock file that cannot be
// opened as a regular file, leaves the object without the lock: the caller
// goes on unguarded rather than hang.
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
    // Whether the lock file was opened: without it there was no lock to wait for.
    bool IsOpen() const { return m_opened; }
    // Why the lock file was not opened: the error of creating or opening it, ENOTSUP when something other than
    // a regular file is at the path; 0 when it was opened.
    int GetOpenError() const { return m_openError; }

private:
    int m_descriptor;
    bool m_held;
    bool m_opened;
    int m_openError;
};

} // namespace System
} // namespace Morvik
