#include "XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace PlugHost {

namespace {

// Longest wait for the server to name its display.
constexpr int kStartMs = 20000;

pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions,
    const std::vector<std::string>& environment = {})
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable)
        variables.push_back(*variable);
    std::vector<char*> envp;
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return child;
}

int WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

CXvfbDisplay::CXvfbDisplay()
{
    if (!OnPath("Xvfb"))
        return;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes its display number to fd 3 once it listens.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::string number;
    pollfd ready = {pipe[0], POLLIN, 0};
    char c = 0;
    while (m_server > 0 && poll(&ready, 1, kStartMs) > 0 && read(pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe[0]);
    if (!number.empty())
        m_name = ":" + number;
}

CXvfbDisplay::~CXvfbDisplay()
{
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        WaitFor(m_server);
    }
}

int CXvfbDisplay::Run(const std::string& script) const
{
    const pid_t child = Spawn({"timeout", "30", "sh", "-c", script}, nullptr, {"DISPLAY=" + m_name});
    return child > 0 ? WaitFor(child) : -1;
}

int CXvfbDisplay::Xdotool(const std::string& arguments) const
{
    return Run("xdotool " + arguments + " >/dev/null");
}

CWindowedEditor::CWindowedEditor(const CXvfbDisplay& display, const CScratchFolder& scratch,
    const std::vector<std::string>& options, const std::vector<std::string>& environment)
    : m_scratch(scratch)
{
    std::vector<std::string> arguments{PLUGHOST_PROGRAM, "editor"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("--window");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 1, scratch.Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(
        &actions, 2, scratch.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> variables{"DISPLAY=" + display.GetName(), "XDG_CONFIG_HOME=" + scratch.Path("config")};
    variables.insert(variables.end(), environment.begin(), environment.end());
    m_process = Spawn(arguments, &actions, variables);
    posix_spawn_file_actions_destroy(&actions);
}

CWindowedEditor::~CWindowedEditor()
{
    if (m_process > 0)
        Stop();
}

SProgramRun CWindowedEditor::Stop()
{
    SProgramRun run;
    if (m_process > 0) {
        kill(m_process, SIGTERM);
        run.exitCode = WaitFor(m_process);
        m_process = -1;
    }
    run.out = ReadFileText(m_scratch.Path("stdout.txt"));
    run.err = ReadFileText(m_scratch.Path("stderr.txt"));
    return run;
}

} // namespace PlugHost
