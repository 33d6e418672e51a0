#include "platform/host/COutputFile.h"

#include "platform/host/CPlugHostError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PlugHost {

namespace {

// Temporary files not yet committed, removed by the handler of a signal that
// ends the program: storage of their own, so the handler reads no memory that
// is being freed, whatever thread it runs on.
constexpr int kPendingSlots = 16;
char g_pendingPaths[kPendingSlots][PATH_MAX];
std::atomic<bool> g_pendingUsed[kPendingSlots];

// The signals that end a run; their actions before ours.
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previousActions[std::size(kEndingSignals)];

void RemovePendingFilesAndEnd(int signal)
{
    for (int slot = 0; slot < kPendingSlots; ++slot)
        if (g_pendingUsed[slot].load())
            ::unlink(g_pendingPaths[slot]);
    // The signal then does what it did before: by default, it ends the program.
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal)
            ::sigaction(signal, &g_previousActions[i], nullptr);
    ::raise(signal);
}

// The slot the path takes, or -1 when it gets none (all taken, or too long).
// A slot's path is written only while it is free, so the handler reads whole paths.
int AddPending(const std::string& path)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    if (path.size() >= PATH_MAX)
        return -1;
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (g_pendingUsed[slot].load())
            continue;
        std::memcpy(g_pendingPaths[slot], path.c_str(), path.size() + 1);
        g_pendingUsed[slot].store(true);
        return slot;
    }
    return -1;
}

void RemovePending(int slot)
{
    if (slot >= 0)
        g_pendingUsed[slot].store(false);
}

} // namespace

// Our handler, once, for the signals the program does not ignore.
void COutputFile::WatchEndingSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_handler = RemovePendingFilesAndEnd;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            if (::sigaction(kEndingSignals[i], nullptr, &g_previousActions[i]) == 0
                && g_previousActions[i].sa_handler != SIG_IGN)
                ::sigaction(kEndingSignals[i], &action, nullptr);
    });
}

COutputFile::COutputFile(const std::string& path, const std::string& what) : m_path(path), m_what(what)
{
    // An existing output is replaced where it really is (through a link), and only when it is a
    // regular file: a device such as /dev/null must not be replaced by one.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved) {
        m_path = resolved;
        std::free(resolved);
        struct stat status;
        if (stat(m_path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            throw CPlugHostError("cannot write " + what + " " + path + ": not a regular file");
    }
    WatchEndingSignals();
    // The file is made now, so that a folder it cannot be written in fails before any work; without a name where
    // the file system has such files (the usual permissions then come by themselves).
    const size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    m_unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_unnamed >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        throw CPlugHostError("cannot write " + what + " " + path + ": " + std::strerror(errno));
    GetTemporaryPath();
}

COutputFile::~COutputFile()
{
    if (m_unnamed >= 0)
        close(m_unnamed);
    if (!m_committed && !m_temporary.empty())
        std::remove(m_temporary.c_str());
    RemovePending(m_pendingSlot);
}

std::string COutputFile::Failure(int error) const
{
    return "cannot write " + m_what + " " + m_path + ": " + std::strerror(error);
}

const std::string& COutputFile::GetTemporaryPath()
{
    if (!m_temporary.empty())
        return m_temporary;
    std::vector<char> pattern(m_path.begin(), m_path.end());
    const char suffix[] = ".partial-XXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix));
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        throw CPlugHostError(Failure(errno));
    m_pendingSlot = AddPending(pattern.data());
    // A new file gets the usual permissions, not the private ones of a temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    m_temporary = pattern.data();
    // What is written goes to the named file.
    if (m_unnamed >= 0)
        close(m_unnamed);
    m_unnamed = -1;
    return m_temporary;
}

void COutputFile::Write(const std::vector<unsigned char>& bytes)
{
    if (m_unnamed >= 0) {
        if (ftruncate(m_unnamed, 0) != 0 || lseek(m_unnamed, 0, SEEK_SET) != 0)
            throw CPlugHostError(Failure(errno));
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t written = ::write(m_unnamed, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw CPlugHostError(Failure(written < 0 ? errno : ENOSPC));
            done += size_t(written);
        }
        return;
    }
    std::FILE* file = std::fopen(GetTemporaryPath().c_str(), "wb");
    if (!file)
        throw CPlugHostError(Failure(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written)
        throw CPlugHostError(Failure(written ? errno : error));
}

bool COutputFile::LinkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_unnamed);
    // Through the process's own view of the descriptor; without one mounted, by the descriptor (which takes a
    // privilege).
    const auto link = [&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
            || (errno == ENOENT && linkat(m_unnamed, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
    };
    if (link(m_path))
        return true;
    if (errno != EEXIST)
        return false;
    // Beside the old file for the rename: a name of this process's, known to the signal handler before it exists.
    static int s_named = 0;
    const std::string beside = m_path + ".partial-" + std::to_string(getpid()) + "-" + std::to_string(++s_named);
    m_pendingSlot = AddPending(beside);
    ::unlink(beside.c_str()); // one a killed run of the same process number left
    bool done = link(beside);
    if (done && std::rename(beside.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        ::unlink(beside.c_str());
        errno = error;
        done = false;
    }
    RemovePending(m_pendingSlot);
    m_pendingSlot = -1;
    return done;
}

void COutputFile::Commit()
{
    if (m_unnamed >= 0) {
        if (!LinkUnnamed())
            throw CPlugHostError(Failure(errno));
        close(m_unnamed);
        m_unnamed = -1;
        m_committed = true;
        return;
    }
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        throw CPlugHostError(Failure(errno));
    m_committed = true;
    RemovePending(m_pendingSlot);
    m_pendingSlot = -1;
}

} // namespace PlugHost
