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
constexpr std::chrono::seconds kStartBound = kDisplayWaitBound;
// How long a wait past its bound may take to notice it before the server is taken as held and freed.
constexpr std::chrono::seconds kHeldGrace{5};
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
    const pid_t server = m_server.exchange(-1);
    if (server > 0) {
        kill(server, SIGKILL);
        WaitForProgram(server);
    }
}

std::string CXvfbDisplay::FreeServer() const
{
    {
        const std::lock_guard<std::mutex> hold(m_managersLock);
        std::string ended;
        for (const auto& manager : m_managers) {
            kill(manager.first, SIGKILL);
            ended += (ended.empty() ? "" : ", ") + manager.second;
        }
        if (!ended.empty())
            return ended;
    }
    // Collected by whoever ends it (Kill, the destructor).
    if (m_server > 0)
        kill(m_server, SIGKILL);
    return "the server";
}

void CXvfbDisplay::AddWindowManager(pid_t process, const std::string& program)
{
    const std::lock_guard<std::mutex> hold(m_managersLock);
    m_managers.emplace_back(process, program);
}

void CXvfbDisplay::RemoveWindowManager(pid_t process)
{
    const std::lock_guard<std::mutex> hold(m_managersLock);
    m_managers.erase(std::remove_if(m_managers.begin(), m_managers.end(),
                         [&](const std::pair<pid_t, std::string>& manager) { return manager.first == process; }),
        m_managers.end());
}

CDisplayWait::CDisplayWait(const CXvfbDisplay& display, std::string what, std::chrono::seconds bound)
    : m_display(display), m_what(std::move(what)), m_bound(bound)
{
    m_watch = std::thread([this] {
        std::unique_lock<std::mutex> hold(m_lock);
        if (m_endedSignal.wait_for(hold, m_bound, [this] { return m_ended; }))
            return;
        m_passed = true;
        if (m_endedSignal.wait_for(hold, kHeldGrace, [this] { return m_ended; }))
            return;
        ADD_FAILURE() << "still waiting for " << m_what << " " << kHeldGrace.count() << " s past its bound of "
                      << m_bound.count() << " s, inside Xlib on " << m_display.GetName() << " (the server held): ended "
                      << m_display.FreeServer();
    });
}

CDisplayWait::~CDisplayWait()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_ended = true;
    }
    m_endedSignal.notify_all();
    m_watch.join();
    Over();
}

bool CDisplayWait::Over()
{
    if (!m_passed)
        return false;
    if (!m_reported) {
        m_reported = true;
        ADD_FAILURE() << "waited " << m_bound.count() << " s for " << m_what;
    }
    return true;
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

// twm's configuration for the tests: every window placed by twm itself, where it states its place (USPosition, or
// PPosition) and else anywhere, never by hand (which holds the server until a person places it, and happens to a
// window that is gone by the time twm reads its place); no bindings, so no move or menu waits on a pointer. Dialogs
// framed as the editor is.
constexpr const char* kTwmConfiguration = R"(RandomPlacement
UsePPosition "on"
NoGrabServer
DecorateTransients
)";

// openbox's: it places every window itself (where it states its place, else where it finds room), focuses a new
// window, and has no bindings (no move or resize by a pointer).
constexpr const char* kOpenboxConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout><keepBorder>yes</keepBorder>
    <animateIconify>yes</animateIconify></theme>
</openbox_config>
)";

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

unsigned long CreatePlacedWindow(Display* display, int x, int y, unsigned width, unsigned height)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, 0);
    XSizeHints place = {};
    place.flags = USPosition | PPosition | USSize | PSize;
    place.x = x;
    place.y = y;
    place.width = int(width);
    place.height = int(height);
    XSetWMNormalHints(display, window, &place);
    return window;
}

Display* CXvfbDisplay::Open(const std::string& who) const
{
    Display* connection = nullptr;
    {
        const CDisplayWait wait(*this, who + "'s connection to " + m_name + " opened");
        connection = XOpenDisplay(m_name.c_str());
    }
    if (!connection)
        ADD_FAILURE() << "cannot open " << m_name << " for " << who;
    return connection;
}

CWindowManager::CWindowManager(CXvfbDisplay& display, const std::string& program)
    : m_display(display), m_program(program)
{
    const bool twm = program == "twm";
    const std::string configuration
        = m_folder.Write(twm ? "twmrc" : "rc.xml", twm ? kTwmConfiguration : kOpenboxConfiguration);
    const std::vector<std::string> arguments = twm
        ? std::vector<std::string>{program, "-f", configuration}
        : std::vector<std::string>{program, "--config-file", configuration, "--sm-disable"};
    // twm lists each missing font of its locale on stderr.
    m_process = SpawnTiedToTest(arguments, {"DISPLAY=" + display.GetName(), "LC_ALL=C"});
    if (m_process <= 0) {
        ADD_FAILURE() << program << " did not start";
        return;
    }
    // Ended (the server freed) by a wait of the test's that the server's hold keeps past its bound.
    display.AddWindowManager(m_process, program);
    // It manages the screen once it has taken a window shown there as its own (set its WM_STATE). Holding the
    // root's redirection is not enough: openbox leaves a map asked while it still starts unanswered. A probe that
    // took the redirection itself to test for it made a window manager starting just then give up.
    Display* probe = display.Open("the window manager's probe");
    if (!probe)
        return;
    const Window window = CreatePlacedWindow(probe, 0, 0, 1, 1);
    const Atom state = XInternAtom(probe, "WM_STATE", False);
    bool managed = false;
    bool ended = false;
    {
        CDisplayWait wait(display, program + " managing the screen (its probe window given WM_STATE)", kStartBound);
        auto askedAt = CWaitClock::time_point();
        while (!managed && !ended && !wait.Over()) {
            // Hidden and shown again, so a window manager that was not there yet at the map, or missed it, is asked
            // anew.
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
    }
    if (!managed) {
        XDestroyWindow(probe, window);
        XCloseDisplay(probe);
        if (ended)
            ADD_FAILURE() << program << " ended before it managed the screen";
        return;
    }
    m_connection = probe;
    m_moved = CreatePlacedWindow(probe, 0, 0, 1, 1);
    // Withdrawn, and gone only once the window manager has handled every map asked of it before: it never reads
    // the place of a window already gone.
    XWithdrawWindow(probe, window, DefaultScreen(probe));
    HandledAllBefore();
    XDestroyWindow(probe, window);
    XSync(probe, False);
}

bool CWindowManager::HandledAllBefore()
{
    if (!m_connection)
        return false;
    // The root's children's moves are the window manager's to make: it makes this one as it comes to it.
    const int x = ++m_moves % 2;
    XMoveWindow(m_connection, m_moved, x, 0);
    CDisplayWait wait(m_display, m_program + " passing on a window's move (all it was given before handled)");
    while (!wait.Over()) {
        Window root = None;
        int atX = -1, atY = -1;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(m_connection, m_moved, &root, &atX, &atY, &width, &height, &border, &depth);
        if (atX == x)
            return true;
        usleep(kPollMs * 1000);
    }
    return false;
}

CWindowManager::~CWindowManager()
{
    // Nothing of its own to keep: killed rather than asked, so its own handling of an end cannot hold the test.
    if (m_process > 0) {
        m_display.RemoveWindowManager(m_process);
        EndProgram(m_process, SIGKILL, "the window manager");
    }
    if (m_connection)
        XCloseDisplay(m_connection);
}

} // namespace PlugHost
