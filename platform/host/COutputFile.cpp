#include "platform/host/COutputFile.h"

#include "platform/host/CPlugHostError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    std::vector<char> pattern(m_path.begin(), m_path.end());
    const char suffix[] = ".partial-XXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix));
    WatchEndingSignals();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        throw CPlugHostError("cannot write " + what + " " + path + ": " + std::strerror(errno));
    m_pendingSlot = AddPending(pattern.data());
    // A new file gets the usual permissions, not the private ones of a temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    m_temporary = pattern.data();
}

COutputFile::~COutputFile()
{
    if (!m_committed)
        std::remove(m_temporary.c_str());
    RemovePending(m_pendingSlot);
}

void COutputFile::Write(const std::vector<unsigned char>& bytes)
{
    const auto failure = [this](int error) {
        return CPlugHostError("cannot write " + m_what + " " + m_path + ": " + std::strerror(error));
    };
    std::FILE* file = std::fopen(m_temporary.c_str(), "wb");
    if (!file)
        throw failure(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written)
        throw failure(written ? errno : error);
}

void COutputFile::Commit()
{
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        throw CPlugHostError("cannot write " + m_what + " " + m_path + ": " + std::strerror(errno));
    m_committed = true;
    RemovePending(m_pendingSlot);
    m_pendingSlot = -1;
}

} // namespace PlugHost
