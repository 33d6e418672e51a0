#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PlugHost {

namespace {

// Longest wait for the server to name its display.
constexpr int kStartMs = 20000;
// Longest wait for a session to end by itself, and the step of that wait.
constexpr int kEndMs = 30000;
constexpr int kPollMs = 10;

} // namespace

bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

bool DisplayToolsPresent(const CXvfbDisplay& display)
{
    if (display.IsRunning() && OnPath("xdotool"))
        return true;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
        // Fatal, so the test's body does not run after its fixture's skip.
        [] { FAIL() << "CI runs the real-window tests: Xvfb and xdotool must be installed"; }();
    return false;
}

bool WindowManagerPresent(const std::string& program)
{
    if (OnPath(program))
        return true;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
        [&] { FAIL() << "CI runs the tests under window managers: " << program << " must be installed"; }();
    return false;
}

CXvfbDisplay::CXvfbDisplay(int width, int height) : m_width(width), m_height(height)
{
    Start();
}

void CXvfbDisplay::Restart()
{
    Kill();
    m_name.clear();
    Start();
}

void CXvfbDisplay::Start()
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
    const std::string screen = std::to_string(m_width) + "x" + std::to_string(m_height) + "x24";
    m_server = SpawnProgram({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, &actions);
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
        Resume();
        kill(m_server, SIGTERM);
        WaitForProgram(m_server);
    }
}

void CXvfbDisplay::Pause()
{
    if (m_server > 0)
        kill(m_server, SIGSTOP);
}

void CXvfbDisplay::Resume()
{
    if (m_server > 0)
        kill(m_server, SIGCONT);
}

void CXvfbDisplay::Kill()
{
    if (m_server > 0) {
        kill(m_server, SIGKILL);
        WaitForProgram(m_server);
        m_server = -1;
    }
}

int CXvfbDisplay::Run(const std::string& script) const
{
    const pid_t child = SpawnProgram({"timeout", "30", "sh", "-c", script}, nullptr, {"DISPLAY=" + m_name});
    return child > 0 ? WaitForProgram(child) : -1;
}

int CXvfbDisplay::Xdotool(const std::string& arguments) const
{
    return Run("xdotool " + arguments + " >/dev/null");
}

CWindowedEditor::CWindowedEditor(const CXvfbDisplay& display, const CScratchFolder& scratch,
    const std::vector<std::string>& options, const std::vector<std::string>& environment)
    : m_scratch(scratch)
{
    std::vector<std::string> arguments{"editor"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("--window");
    std::vector<std::string> variables{"DISPLAY=" + display.GetName()};
    variables.insert(variables.end(), environment.begin(), environment.end());
    m_process = StartPlugHostProgram(scratch, arguments, variables);
}

CWindowedEditor::~CWindowedEditor()
{
    if (m_process > 0)
        Stop();
}

SProgramRun CWindowedEditor::Stop(int signal)
{
    if (m_process > 0)
        kill(m_process, signal);
    return Wait();
}

SProgramRun CWindowedEditor::Wait()
{
    // Bounded: a session that does not end by itself fails its test (killed, no exit code) instead of hanging it.
    siginfo_t ended = {};
    for (int waited = 0; m_process > 0 && waited < kEndMs; waited += kPollMs) {
        if (waitid(P_PID, id_t(m_process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == m_process)
            break;
        usleep(kPollMs * 1000);
    }
    if (m_process > 0 && ended.si_pid != m_process)
        kill(m_process, SIGKILL);
    const SProgramRun run = CollectPlugHostProgram(m_scratch, m_process);
    m_process = -1;
    return run;
}

} // namespace PlugHost

// Last: Xlib's macros would otherwise rename what the headers above declare.
#include <X11/Xlib.h>

namespace PlugHost {

namespace {

// How often a window manager that has not taken the probe window yet is asked again to show it.
constexpr int kAskAgainMs = 500;

bool HasProperty(Display* display, Window window, Atom property)
{
    int count = 0;
    Atom* properties = XListProperties(display, window, &count);
    const bool has = std::find(properties, properties + count, property) != properties + count;
    if (properties)
        XFree(properties);
    return has;
}

} // namespace

CWindowManager::CWindowManager(const CXvfbDisplay& display, const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // twm lists each missing font of its locale on stderr.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    m_process = SpawnProgram({program}, &actions, {"DISPLAY=" + display.GetName(), "LC_ALL=C"});
    posix_spawn_file_actions_destroy(&actions);
    // It manages the screen once it has taken a window shown there as its own (set its WM_STATE). Holding the
    // root's redirection is not enough: openbox leaves a map asked while it still starts unanswered. A probe that
    // took the redirection itself to test for it made a window manager starting just then give up.
    Display* probe = XOpenDisplay(display.GetName().c_str());
    if (!probe) {
        ADD_FAILURE() << "cannot open " << display.GetName();
        return;
    }
    const Window window = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 1, 1, 0, 0, 0);
    const Atom state = XInternAtom(probe, "WM_STATE", False);
    bool managed = false;
    siginfo_t ended = {};
    for (int waited = 0; !managed && waited < kStartMs; waited += kPollMs) {
        if (waitid(P_PID, id_t(m_process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == m_process)
            break;
        // Hidden and shown again, so a window manager that was not there yet at the map, or missed it, is asked anew.
        if (waited % kAskAgainMs == 0) {
            XUnmapWindow(probe, window);
            XMapWindow(probe, window);
        }
        XSync(probe, False);
        managed = HasProperty(probe, window, state);
        if (!managed)
            usleep(kPollMs * 1000);
    }
    XDestroyWindow(probe, window);
    XCloseDisplay(probe);
    EXPECT_TRUE(managed) << program << " does not manage the screen";
}

CWindowManager::~CWindowManager()
{
    if (m_process > 0) {
        kill(m_process, SIGTERM);
        WaitForProgram(m_process);
    }
}

} // namespace PlugHost
