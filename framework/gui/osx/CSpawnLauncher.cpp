/*
 * Runs a program, looked up on the PATH, with this process's environment and blocks until it ends.
 */
#include "framework/gui/osx/CSpawnLauncher.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Morvik {
namespace GUI {

int CSpawnLauncher::Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments[0].empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait with EINTR; the loop then waits again for the same child.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace GUI
} // namespace Morvik
