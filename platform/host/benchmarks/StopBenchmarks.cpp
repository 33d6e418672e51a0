// The work of a stop of plughost editor holding a session of 20,480 values of its skin's, idle: offscreen, and in a
// window of a virtual X server of the benchmark's own. The program's test hook raises the stop as the editor idles
// (in the window once it shows there) and tells the processor time its threads had used by then; the time measured
// is what they use from there to the program's end, its own work whatever else runs on the machine. The elapsed
// time is told beside it.
#include "platform/host/TestStopPhase.h"
#include "testsupport/core/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

#if defined(PLUGHOST_PROGRAM) && defined(PLUGHOST_ZANDOR_STEREO)
constexpr const char* kPlugHost = PLUGHOST_PROGRAM;
constexpr const char* kPlugIn = PLUGHOST_ZANDOR_STEREO;
#else
constexpr const char* kPlugHost = nullptr;
constexpr const char* kPlugIn = nullptr;
#endif

// The skin of the large session: a collection at its item bound, 20 persistent values an item.
constexpr const char* kLargeSessionSkin
    = "<SKIN><MODEL><COLLECTION id=\"bank\" count=\"1024\"><REPEAT count=\"20\"><PARAM id=\"$item_id$.p$index$\" "
      "max=\"1\" persistent=\"true\"/></REPEAT></COLLECTION></MODEL><TEXT value=\"text\"/></SKIN>";

int64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starts a program with the benchmark's variables and these more (in place of those of the same names), its output
// going nowhere, fd 3 the given descriptor when not -1; its process, -1 when it did not start.
pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& more, int fd3 = -1)
{
    std::vector<std::string> variables = more;
    for (char** variable = environ; *variable; ++variable) {
        const std::string inherited(*variable);
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : more)
            replaced = replaced || given.compare(0, name.size(), name) == 0;
        if (!replaced)
            variables.push_back(inherited);
    }
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits for a program; its exit code (-1 when it did not exit) and the processor time its threads used.
int Wait(pid_t child, int64_t& cpuNs)
{
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return -1;
    const auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1000000000 + int64_t(t.tv_usec) * 1000; };
    cpuNs = ns(usage.ru_utime) + ns(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server of the benchmark's own, ended with the object; no name when Xvfb did not start.
class CVirtualDisplay
{
public:
    CVirtualDisplay()
    {
        int named[2];
        if (pipe2(named, O_CLOEXEC) != 0)
            return;
        m_server = Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, named[1]);
        close(named[1]);
        std::string number;
        for (char c = 0; m_server > 0;) {
            pollfd ready = {named[0], POLLIN, 0};
            if (poll(&ready, 1, 30000) != 1 || read(named[0], &c, 1) != 1)
                break;
            if (c == '\n') {
                m_name = ":" + number;
                break;
            }
            number += c;
        }
        close(named[0]);
    }
    ~CVirtualDisplay()
    {
        if (m_server <= 0)
            return;
        kill(m_server, SIGTERM);
        int64_t ignored = 0;
        Wait(m_server, ignored);
    }
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    const std::string& GetName() const { return m_name; }

private:
    pid_t m_server = -1;
    std::string m_name;
};

void StopOfAnIdleEditorHoldingALargeSession(benchmark::State& state, bool window)
{
    if (!kPlugHost || !kPlugIn) {
        state.SkipWithError("the deliverables are not part of this build");
        return;
    }
    CTempFolder folder("plughost-stop-bench");
    const std::vector<std::string> own = {"XDG_CONFIG_HOME=" + folder.Path("config")};
    const std::string session = folder.Path("session.xml");
    int64_t ignored = 0;
    const pid_t saving = Start({kPlugHost, "editor", "--plugin", kPlugIn, "--skin",
                                   folder.Write("bank.xml", kLargeSessionSkin), "--state-out", session},
        own);
    if (saving <= 0 || Wait(saving, ignored) != 0) {
        state.SkipWithError("the large session could not be saved");
        return;
    }
    CVirtualDisplay display;
    if (window && display.GetName().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::string report = folder.Path("report.txt");
    std::vector<std::string> arguments
        = {kPlugHost, "editor", "--plugin", kPlugIn, "--state-in", session, "--state-out", folder.Path("state.xml")};
    if (window)
        arguments.push_back("--window");
    std::vector<std::string> variables = own;
    variables.push_back(std::string(PlugHost::kTestStopPhaseVariable) + "=" + PlugHost::kEditorIdlePhase);
    variables.push_back(std::string(PlugHost::kTestPhaseReportVariable) + "=" + report);
    if (window)
        variables.push_back("DISPLAY=" + display.GetName());
    double elapsedMs = 0;
    for (auto _ : state) {
        const pid_t program = Start(arguments, variables);
        int64_t usedNs = -1;
        const int exitCode = program > 0 ? Wait(program, usedNs) : -1;
        const int64_t endNs = Nanoseconds(CLOCK_MONOTONIC);
        std::istringstream lines(std::string(std::istreambuf_iterator<char>(std::ifstream(report).rdbuf()), {}));
        std::string word;
        int64_t stopNs = -1, stopCpuNs = -1, number = 0;
        while (lines >> word >> number) {
            if (word == "stop")
                stopNs = number;
            else if (word == "cpu")
                stopCpuNs = number;
        }
        if (exitCode != 0 || stopNs < 0 || stopCpuNs < 0 || usedNs < stopCpuNs) {
            state.SkipWithError("the run did not stop as the editor idled, or failed");
            break;
        }
        state.SetIterationTime(double(usedNs - stopCpuNs) / 1e9);
        elapsedMs += double(endNs - stopNs) / 1e6;
    }
    state.counters["elapsed_ms"] = benchmark::Counter(elapsedMs / double(std::max<int64_t>(1, state.iterations())));
}

} // namespace

BENCHMARK_CAPTURE(StopOfAnIdleEditorHoldingALargeSession, offscreen, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);
BENCHMARK_CAPTURE(StopOfAnIdleEditorHoldingALargeSession, window, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);
