#pragma once
// A program a test or a benchmark starts and waits for: its arguments and
// variables as an exec call takes them, its exit code and the processor time
// it used.
#include <cerrno>
#include <cstdint>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// The strings as an exec call takes them: a pointer to each (valid while the strings are), then a null one.
inline std::vector<char*> NullEndedPointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The caller's own variables with these in place of those of the same names, for a program it starts.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& environment)
{
    // A variable given here replaces the inherited one of its name: a shell keeps the last of two, so a stale
    // inherited one would win over ours.
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable) {
        const std::string inherited(*variable);
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool overridden = false;
        for (const std::string& given : environment)
            overridden = overridden || given.compare(0, name.size(), name) == 0;
        if (!overridden)
            variables.push_back(inherited);
    }
    return variables;
}

// Starts a program (the first argument, looked up on the path) with those file actions (may be null) and these
// variables in place of the caller's own of the same names; its process, -1 when it does not start.
inline pid_t SpawnProgram(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions,
    const std::vector<std::string>& environment = {})
{
    const std::vector<char*> argv = NullEndedPointers(arguments);
    const std::vector<std::string> variables = ChildEnvironment(environment);
    const std::vector<char*> envp = NullEndedPointers(variables);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return child;
}

// Waits for a started program to end; its exit code (-1 when it did not exit normally). With cpuNs, also the
// processor time its threads used together, in nanoseconds (-1 when not known).
inline int WaitForProgram(pid_t child, int64_t* cpuNs = nullptr)
{
    int status = 0;
    rusage usage{};
    if (cpuNs)
        *cpuNs = -1;
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return -1;
    if (cpuNs) {
        const auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1000000000 + int64_t(t.tv_usec) * 1000; };
        *cpuNs = ns(usage.ru_utime) + ns(usage.ru_stime);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
