#pragma once
// A virtual X server of the test's own (Xvfb with -displayfd picks a free
// display), xdotool on it, and plughost editor --window running on it. The
// server and a window manager on it write nowhere the test's output goes and
// die with the test: a test that dies leaves no child holding ctest's pipe.
#include "PlugHostRunner.h"

#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace PlugHost {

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

private:
    void Start();

    int m_width;
    int m_height;
    pid_t m_server = -1;
    std::string m_name;
};

// A window manager (twm, openbox) running on a display, ended with the object.
class CWindowManager
{
public:
    // Starts the program on the display and waits till it manages the screen; fails the test when it does not within
    // 30 s.
    CWindowManager(const CXvfbDisplay& display, const std::string& program);
    ~CWindowManager();
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;

    // Waits until it has handled what the server gave it before: it passes on the move of a window it does not manage
    // in its turn. False, and a test failure naming what it waited for, when it did not within 30 s.
    bool HandledAllBefore();

private:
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

// Whether a program is on the path.
bool OnPath(const std::string& program);
// Whether the window manager is on the path; when not, also a test failure in CI (CI=true), where the tests under
// window managers must run.
bool WindowManagerPresent(const std::string& program);
// Whether the display runs and xdotool is there; when not, also a test failure in CI (CI=true), where the
// real-window tests must run. A fixture skips when this answers false.
bool DisplayToolsPresent(const CXvfbDisplay& display);

} // namespace PlugHost
