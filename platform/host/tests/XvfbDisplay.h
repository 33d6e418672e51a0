#pragma once
// A virtual X server of the test's own (Xvfb with -displayfd picks a free
// display), xdotool on it, and plughost editor --window running on it. The
// server and a window manager on it write nowhere the test's output goes and
// die with the test: a test that dies leaves no child holding ctest's pipe.
#include "PlugHostRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

typedef struct _XDisplay Display;

namespace PlugHost {

// The longest a test waits on its display for one thing (a connection, a window shown, a window manager's answer),
// a loaded machine of two cores included.
constexpr std::chrono::seconds kDisplayWaitBound{30};

class CXvfbDisplay
{
public:
    // Starts Xvfb (a screen of that size, 24 bits) when it is on the path; fails the test when it names no display
    // within 30 s.
    explicit CXvfbDisplay(int width = 1280, int height = 1024);
    // Stops the server; fails the test when it does not end within 30 s.
    ~CXvfbDisplay();
    CXvfbDisplay(const CXvfbDisplay&) = delete;
    CXvfbDisplay& operator=(const CXvfbDisplay&) = delete;

    // Whether the server runs (false when Xvfb is not installed).
    bool IsRunning() const { return !m_name.empty(); }
    // The display's name, ":N".
    const std::string& GetName() const { return m_name; }
    // Runs a shell script with the display set, for at most 30 s; its exit status (124 when it took longer, which
    // also fails the test, naming the script).
    int Run(const std::string& script) const;
    // Runs xdotool with these arguments (shell words) on the display, for at most 30 s; its exit status.
    int Xdotool(const std::string& arguments) const;
    // Ends the server at once (SIGKILL), as a crash would: its clients' connections break.
    void Kill();
    // Stops the server (SIGSTOP), as a hung one: its clients' connections stay, and nothing on them is answered
    // until it goes on (SIGCONT) again, at the latest when it ends.
    void Pause();
    void Resume();
    // Ends the server when it runs and starts a new one, on a display of its own.
    void Restart();
    // Opens a connection of the test's own to the display, a wait of its own (CDisplayWait) named after who opens it;
    // null, the test failed, when it did not open.
    Display* Open(const std::string& who) const;
    // Ends what holds the server, so that a call waiting inside Xlib returns: the window managers on it (the only
    // clients of the test's that grab it), or the server itself when none runs. Names what it ended.
    std::string FreeServer() const;

private:
    friend class CWindowManager;
    void Start();
    // The window managers running on the display, which FreeServer ends.
    void AddWindowManager(pid_t process, const std::string& program);
    void RemoveWindowManager(pid_t process);

    int m_width;
    int m_height;
    std::atomic<pid_t> m_server{-1};
    std::string m_name;
    mutable std::mutex m_managersLock;
    std::vector<std::pair<pid_t, std::string>> m_managers;
};

// One wait of the test's on a display (a connection opened, a window shown, a window manager's answer), from the
// object's making to its end. Past its bound the wait is over (Over()) and fails the test naming what it waited for;
// one still held a while later, inside Xlib on a server that a client holds grabbed, frees the server (FreeServer),
// so the call returns and the test fails rather than hangs.
class CDisplayWait
{
public:
    CDisplayWait(const CXvfbDisplay& display, std::string what, std::chrono::seconds bound = kDisplayWaitBound);
    // Fails the test, naming the wait, when it ended past its bound.
    ~CDisplayWait();
    CDisplayWait(const CDisplayWait&) = delete;
    CDisplayWait& operator=(const CDisplayWait&) = delete;

    // Whether the bound has passed; the first time it answers so, the test fails naming the wait.
    bool Over();

private:
    const CXvfbDisplay& m_display;
    const std::string m_what;
    const std::chrono::seconds m_bound;
    std::atomic<bool> m_passed{false};
    bool m_reported = false;
    std::mutex m_lock;
    std::condition_variable m_endedSignal;
    bool m_ended = false;
    std::thread m_watch;
};

// A window manager (twm, openbox) running on a display with a configuration of the test's own, ended with the
// object. It places every window itself, where the window states its place or else where it likes, and nothing it
// does waits for a person (no placing by hand, no pointer bindings): it never holds the server for one.
class CWindowManager
{
public:
    // Starts the program on the display and waits till it manages the screen; fails the test when it does not within
    // 30 s.
    CWindowManager(CXvfbDisplay& display, const std::string& program);
    ~CWindowManager();
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;

    // Waits until it has handled what the server gave it before: it passes on the move of a window it does not manage
    // in its turn. False, and a test failure naming what it waited for, when it did not within 30 s.
    bool HandledAllBefore();

private:
    CXvfbDisplay& m_display;
    CScratchFolder m_folder{"morvik-wm"}; // its configuration
    pid_t m_process = -1;
    std::string m_program;
    Display* m_connection = nullptr; // the test's own, for the moves
    unsigned long m_moved = 0; // an unmapped window of the test's that it does not manage
    int m_moves = 0;
};

// plughost editor --window running on a display, its output in the scratch folder.
class CWindowedEditor
{
public:
    // Starts plughost editor with these options and --window on the display (more variables in environment).
    CWindowedEditor(const CXvfbDisplay& display, const CScratchFolder& scratch, const std::vector<std::string>& options,
        const std::vector<std::string>& environment = {});
    // Stops it when still running.
    ~CWindowedEditor();
    CWindowedEditor(const CWindowedEditor&) = delete;
    CWindowedEditor& operator=(const CWindowedEditor&) = delete;

    // Its process (-1 once it ended).
    pid_t GetProcess() const { return m_process; }
    // Asks it to end (SIGTERM by default), waits, and gives its exit code and output.
    SProgramRun Stop(int signal = SIGTERM);
    // Waits for it to end by itself and gives its exit code and output; when it has not ended after 30 s it is
    // killed (then without exit code) and the test fails.
    SProgramRun Wait();

private:
    const CScratchFolder& m_scratch;
    pid_t m_process = -1;
};

// Makes a top-level window of that place and size that states them to a window manager (USPosition, PPosition and
// their sizes): one that does not may be placed by hand, a window manager holding the server until a person has.
unsigned long CreatePlacedWindow(Display* display, int x, int y, unsigned width, unsigned height);

// Whether a program is on the path.
bool OnPath(const std::string& program);
// Whether the window manager is on the path; when not, also a test failure in CI (CI=true), where the tests under
// window managers must run.
bool WindowManagerPresent(const std::string& program);
// Whether the display runs and xdotool is there; when not, also a test failure in CI (CI=true), where the
// real-window tests must run. A fixture skips when this answers false.
bool DisplayToolsPresent(const CXvfbDisplay& display);

} // namespace PlugHost
