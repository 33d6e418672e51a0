#include "framework/foundation/system/FileSystem.h"

#include "framework/foundation/core/StringFunctions.h"
#include "framework/foundation/system/CFilePath.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvik {
namespace System {

namespace {
// How often a taken temporary name is drawn again before giving up.
const int kTemporaryNameAttempts = 64;

// The longest unique suffix: the process number, the call counter and the clock, each in hex.
const size_t kMaxUniqueSuffix = 8 + 1 + 16 + 1 + 16;

// A name part that differs between processes, threads and calls.
std::string UniqueSuffix()
{
    static std::atomic<unsigned long> counter(0);
    const unsigned long long ticks
        = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char text[64];
    std::snprintf(text, sizeof(text), "%lx-%lx-%llx", static_cast<unsigned long>(getpid()), counter++, ticks);
    return text;
}

// The file a write of path replaces: the target of a link, else path itself.
std::string ReplacedFile(const char* path)
{
    struct stat status;
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* resolved = realpath(path, nullptr)) {
            const std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// The part of a file's name its temporaries carry: cut (at a character) so that a temporary of a name as long as
// the file system takes still fits its name limit.
std::string TemporaryStem(const std::string& name)
{
    const size_t room = NAME_MAX - (1 + 1 + kMaxUniqueSuffix + 4);
    return name.substr(0, Core::Utf8PrefixLength(name.c_str(), name.size(), room));
}

// Removes the temporaries of earlier writes of target whose writer has gone (killed before it could remove
// them): "." stem "." then the writer's process number in hex, "-", the rest, ".tmp".
void RemoveStaleTemporaries(const std::string& folder, const std::string& stem)
{
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const std::string prefix = "." + stem + ".";
    while (const dirent* entry = readdir(listing)) {
        const std::string found = entry->d_name;
        if (found.size() <= prefix.size() + 4 || found.compare(0, prefix.size(), prefix) != 0
            || found.compare(found.size() - 4, 4, ".tmp") != 0)
            continue;
        char* end = nullptr;
        const unsigned long writer = std::strtoul(found.c_str() + prefix.size(), &end, 16);
        if (!end || *end != '-' || writer == 0 || writer > 0x7fffffffUL)
            continue;
        if (kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH)
            unlink((folder + found).c_str());
    }
    closedir(listing);
}

// A new empty file beside target, created exclusively; its descriptor, or -1.
int CreateTemporaryBeside(const std::string& target, std::string& temporary)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = TemporaryStem(name);
    RemoveStaleTemporaries(folder, stem);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = folder + "." + stem + "." + UniqueSuffix() + ".tmp";
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}
} // namespace

bool CreateFolder(const char* path)
{
    if (!path)
        return false;
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool FileExists(const char* path)
{
    return path && access(path, F_OK) == 0;
}

bool ListFolder(const char* path, size_t limit, std::vector<std::string>& names)
{
    names.clear();
    DIR* listing = path ? opendir(path) : nullptr;
    if (!listing)
        return false;
    bool complete = true;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (names.size() >= limit) {
            complete = false;
            break;
        }
        names.emplace_back(entry->d_name);
    }
    closedir(listing);
    return complete;
}

void BuildFolderPath(const char* root, const char* first, const char* second, char** out)
{
    CFilePath path(root);
    CreateFolder(path.GetString());
    for (const char* element : {first, second}) {
        if (!element)
            continue;
        path.AppendElement(element);
        CreateFolder(path.GetString());
    }
    *out = path.Detach();
}

bool ReplaceFile(const char* path, const std::function<bool(std::FILE&)>& write)
{
    if (!path || !*path) {
        errno = EINVAL;
        return false;
    }
    const std::string target = ReplacedFile(path);
    struct stat status;
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    std::string temporary;
    const int descriptor = CreateTemporaryBeside(target, temporary);
    if (descriptor < 0)
        return false;
    if (exists)
        fchmod(descriptor, status.st_mode & 07777);
    // The first step that fails says why, whatever the steps and the clean-up after it leave in errno.
    int failure = 0;
    const auto step = [&failure](bool done) {
        if (!done && failure == 0)
            failure = errno != 0 ? errno : EIO;
    };
    std::FILE* file = fdopen(descriptor, "w");
    if (!file) {
        step(false);
        close(descriptor);
    } else {
        errno = 0;
        step(write(*file));
        step(std::fflush(file) == 0 && std::ferror(file) == 0);
        // On the disk before it takes the old file's place.
        step(fsync(descriptor) == 0);
        step(std::fclose(file) == 0);
        if (failure == 0)
            step(std::rename(temporary.c_str(), target.c_str()) == 0);
    }
    if (failure != 0) {
        unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    return true;
}

bool MoveToFreeName(const char* path, const std::string& name, std::string* taken)
{
    if (!path || !*path || name.empty())
        return false;
    // A second link fails on a name that is there, where a rename would replace it.
    for (unsigned long number = 1;; ++number) {
        const std::string candidate = number == 1 ? name : name + "." + std::to_string(number);
        if (linkat(AT_FDCWD, path, AT_FDCWD, candidate.c_str(), 0) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        unlink(path);
        if (taken)
            *taken = candidate;
        return true;
    }
}

} // namespace System
} // namespace Morvik
