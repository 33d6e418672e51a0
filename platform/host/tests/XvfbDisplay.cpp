#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace PlugHost {

namespace {

using CWaitClock = std::chrono::steady_clock;

// Longest wait for the server to name its display, and for a window manager to manage the screen or pass on a move.
constexpr std::chrono::seconds kStartBound{30};
// Longest wait for a session to end by itself, and for a server or window manager asked to end.
constexpr std::chrono::seconds kEndBound{30};
// The step of a wait for a process's end.
constexpr int kPollMs = 10;

// Starts a program of the display's (the server, a window manager) with the variables given, its standard input and
// output on /dev/null and keptDescriptor (when not -1) as its descriptor 3; killed when the thread that started it
// ends, so a test that dies leaves nothing holding ctest's pipe, nor a server behind. Its process, -1 when it does
// not start.
pid_t SpawnTiedToTest(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int keptDescriptor = -1)
{
    // Made before the fork: the child only calls what is safe between fork and exec.
    const std::vector<char*> argv = NullEndedPointers(arguments);
    const std::vector<std::string> variables = ChildEnvironment(environment);
    const std::vector<char*> envp = NullEndedPointers(variables);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test already gone before the line above: nobody would end this one.
    if (getppid() != parent)
        _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP})
        signal(stop, SIG_DFL);
    if (keptDescriptor == 3)
        fcntl(3, F_SETFD, 0);
    else if (keptDescriptor >= 0)
        dup2(keptDescriptor, 3);
    const int nowhere = open("/dev/null", O_RDWR);
    for (int standard = 0; standard < 3; ++standard)
        dup2(nowhere, standard);
    if (nowhere > 3)
        close(nowhere);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

// Whether the process has ended (not yet collected) before the bound passed.
bool EndsWithin(pid_t process, std::chrono::seconds bound)
{
    const auto until = CWaitClock::now() + bound;
    for (;;) {
        siginfo_t ended = {};
        if (waitid(P_PID, id_t(process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == process)
            return true;
        if (CWaitClock::now() >= until)
            return false;
        usleep(kPollMs * 1000);
    }
}

// Ends a program of the display's with that signal and collects it; when it has not ended within the bound it is
// killed and the test fails, naming it.
void EndProgram(pid_t process, int signal, const std::string& name)
{
    kill(process, signal);
    if (!EndsWithin(process, kEndBound)) {
        ADD_FAILURE() << name << " did not end within " << kEndBound.count() << " s of signal " << signal;
        kill(process, SIGKILL);
    }
    WaitForProgram(process);
}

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
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for Xvfb to name its display";
        return;
    }
    // The server writes its display number to fd 3 once it listens.
    const std::string screen = std::to_string(m_width) + "x" + std::to_string(m_height) + "x24";
    m_server = SpawnTiedToTest({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, {}, pipe[1]);
    close(pipe[1]);
    std::string number;
    bool named = false;
    const auto until = CWaitClock::now() + kStartBound;
    while (m_server > 0 && !named) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - CWaitClock::now()).count();
        pollfd ready = {pipe[0], POLLIN, 0};
        char c = 0;
        if (left <= 0 || poll(&ready, 1, int(left)) <= 0 || read(pipe[0], &c, 1) != 1)
            break;
        named = c == '\n';
        if (!named)
            number += c;
    }
    close(pipe[0]);
    if (named && !number.empty()) {
        m_name = ":" + number;
        return;
    }
    ADD_FAILURE() << "Xvfb named no display within " << kStartBound.count() << " s";
    Kill();
}

CXvfbDisplay::~CXvfbDisplay()
{
    if (m_server > 0) {
        Resume();
        EndProgram(m_server, SIGTERM, "Xvfb");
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
    // Killed too when it outlives its signal.
    const pid_t child = SpawnProgram({"timeout", "-k", "5", "30", "sh", "-c", script}, nullptr, {"DISPLAY=" + m_name});
    const int status = child > 0 ? WaitForProgram(child) : -1;
    if (status == 124)
        ADD_FAILURE() << "gave up after 30 s waiting for: " << script;
    return status;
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
    if (m_process > 0 && !EndsWithin(m_process, kEndBound)) {
        ADD_FAILURE() << "plughost editor --window did not end within " << kEndBound.count() << " s";
        kill(m_process, SIGKILL);
    }
    const SProgramRun run = CollectPlugHostProgram(m_scratch, m_process);
    m_process = -1;
    return run;
}

} // namespace PlugHost

// Last: Xlib's macros would otherwise rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace PlugHost {

namespace {

// How often a window manager that has not taken the probe window yet is asked again to show it.
constexpr std::chrono::milliseconds kAskAgain{500};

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

CWindowManager::CWindowManager(const CXvfbDisplay& display, const std::string& program) : m_program(program)
{
    // twm lists each missing font of its locale on stderr.
    m_process = SpawnTiedToTest({program}, {"DISPLAY=" + display.GetName(), "LC_ALL=C"});
    if (m_process <= 0) {
        ADD_FAILURE() << program << " did not start";
        return;
    }
    // It manages the screen once it has taken a window shown there as its own (set its WM_STATE). Holding the
    // root's redirection is not enough: openbox leaves a map asked while it still starts unanswered. A probe that
    // took the redirection itself to test for it made a window manager starting just then give up.
    Display* probe = XOpenDisplay(display.GetName().c_str());
    if (!probe) {
        ADD_FAILURE() << "cannot open " << display.GetName();
        return;
    }
    const Window window = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 1, 1, 0, 0, 0);
    // Placed where it lies: twm places a window of no stated place by hand, holding the whole server (grabbed) until
    // a click that never comes.
    XSizeHints place = {};
    place.flags = USPosition | PPosition;
    XSetWMNormalHints(probe, window, &place);
    const Atom state = XInternAtom(probe, "WM_STATE", False);
    bool managed = false;
    bool ended = false;
    // A window manager holding the server all the same would hold a round trip below for good: past the bound it is
    // killed, which frees the server.
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> hold(lock);
        if (!finished.wait_for(hold, kStartBound + std::chrono::seconds(5), [&] { return done; })) {
            killed = true;
            kill(m_process, SIGKILL);
        }
    });
    const auto until = CWaitClock::now() + kStartBound;
    auto askedAt = CWaitClock::time_point();
    while (!managed && !ended && CWaitClock::now() < until) {
        // Hidden and shown again, so a window manager that was not there yet at the map, or missed it, is asked anew.
        if (CWaitClock::now() - askedAt >= kAskAgain) {
            askedAt = CWaitClock::now();
            XUnmapWindow(probe, window);
            XMapWindow(probe, window);
        }
        XSync(probe, False);
        managed = HasProperty(probe, window, state);
        ended = !managed && EndsWithin(m_process, std::chrono::seconds(0));
        if (!managed && !ended)
            usleep(kPollMs * 1000);
    }
    {
        const std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    XDestroyWindow(probe, window);
    if (managed) {
        m_connection = probe;
        m_moved = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 1, 1, 0, 0, 0);
        XSync(probe, False);
    } else
        XCloseDisplay(probe);
    if (killed)
        ADD_FAILURE() << program << " held the server past " << kStartBound.count() << " s while it started: killed";
    else if (ended)
        ADD_FAILURE() << program << " ended before it managed the screen";
    else if (!managed)
        ADD_FAILURE() << program << " did not manage the screen within " << kStartBound.count()
                      << " s (its probe window got no WM_STATE)";
}

bool CWindowManager::HandledAllBefore()
{
    if (!m_connection)
        return false;
    // The root's children's moves are the window manager's to make: it makes this one as it comes to it.
    const int x = ++m_moves % 2;
    XMoveWindow(m_connection, m_moved, x, 0);
    const auto until = CWaitClock::now() + kStartBound;
    for (;;) {
        Window root = None;
        int atX = -1, atY = -1;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(m_connection, m_moved, &root, &atX, &atY, &width, &height, &border, &depth);
        if (atX == x)
            return true;
        if (CWaitClock::now() >= until) {
            ADD_FAILURE() << "waited " << kStartBound.count() << " s for " << m_program
                          << " to pass on a window's move (all it was given before handled)";
            return false;
        }
        usleep(kPollMs * 1000);
    }
}

CWindowManager::~CWindowManager()
{
    // Nothing of its own to keep: killed rather than asked, so its own handling of an end cannot hold the test.
    if (m_process > 0)
        EndProgram(m_process, SIGKILL, "the window manager");
    if (m_connection)
        XCloseDisplay(m_connection);
}

} // namespace PlugHost
