// The work of a stop of plughost editor holding a session of 20,480 values of its skin's, idle: offscreen, and in a
// window of a virtual X server of the benchmark's own. The program's test hook raises the stop as the editor idles
// (in the window once it shows there) and tells the processor time its threads had used by then; the time measured
// is what they use from there to the program's end, its own work whatever else runs on the machine. The elapsed
// time is told beside it.
#include "platform/host/TestStopPhase.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/ChildProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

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

// The monotonic clock (the one the program's test hook tells its stop in), in nanoseconds.
int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starts a program with the benchmark's variables and these more (in place of those of the same names), its output
// going nowhere, fd 3 the given descriptor when not -1; its process, -1 when it did not start.
pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& more, int fd3 = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    const pid_t child = SpawnProgram(arguments, &actions, more);
    posix_spawn_file_actions_destroy(&actions);
    return child;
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
        WaitForProgram(m_server);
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
    const pid_t saving = Start({kPlugHost, "editor", "--plugin", kPlugIn, "--skin",
                                   folder.Write("bank.xml", kLargeSessionSkin), "--state-out", session},
        own);
    if (saving <= 0 || WaitForProgram(saving) != 0) {
        state.SkipWithError("the large session could not be saved");
        return;
    }
    std::optional<CVirtualDisplay> display;
    if (window && display.emplace().GetName().empty()) {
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
        variables.push_back("DISPLAY=" + display->GetName());
    double elapsedMs = 0;
    for (auto _ : state) {
        const pid_t program = Start(arguments, variables);
        int64_t usedNs = -1;
        const int exitCode = program > 0 ? WaitForProgram(program, &usedNs) : -1;
        const int64_t endNs = MonotonicNs();
        std::ifstream lines(report);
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
