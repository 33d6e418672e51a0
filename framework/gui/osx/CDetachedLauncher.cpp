#include "framework/gui/osx/CDetachedLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Morvik {
namespace GUI {

namespace {

// The program's path: as given when it names a folder, else the first executable of that name on PATH.
std::string FindProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

} // namespace

int CDetachedLauncher::Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments[0].empty())
        return -1;
    const std::string program = FindProgram(arguments[0]);
    if (program.empty())
        return -1;
    // Everything the children need is made before the fork: after it they only fork, exec, write and exit.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    // A child starts the program in a grandchild and ends at once; the grandchild, adopted by init, is never
    // waited for. The report pipe closes at a successful exec and carries errno when the exec fails.
    const pid_t child = fork();
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execve(program.c_str(), argv.data(), environ);
            const int error = errno;
            const ssize_t written = write(report[1], &error, sizeof error);
            _exit(written == sizeof error ? 127 : 126);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    bool started = child > 0;
    while (child > 0 && waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
            started = false;
            break;
        }
    started = started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    int error = 0;
    ssize_t got = 0;
    while (started && (got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return started && got == 0 ? 0 : -1;
}

} // namespace GUI
} // namespace Morvik
