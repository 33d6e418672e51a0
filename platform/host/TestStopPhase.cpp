/*
 * Reads the watched phase and its mode from the environment once, then matches each noted
 * beginning and end against it. At the chosen beginning it opens the count of asks and either
 * raises SIGTERM, only counts, or waits at a gate; the matching end closes the count and, unless
 * the phase was held, appends it to the report. All of this shares one process-wide watch, which
 * is spent after one phase.
 */
#include "platform/host/TestStopPhase.h"

#include "platform/host/TestStartGate.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <time.h>

namespace PlugHost {

namespace {

struct STestPhaseWatch
{
    STestPhaseWatch()
    {
        const char* watched = std::getenv(kTestStopPhaseVariable);
        const char* report = std::getenv(kTestPhaseReportVariable);
        const char* gate = std::getenv(kTestPhaseGateVariable);
        if (!watched || !*watched)
            return;
        static const char kCount[] = "count:";
        static const char kHold[] = "hold:";
        if (std::strncmp(watched, kHold, sizeof kHold - 1) == 0) {
            if (!gate || !*gate)
                return;
            phase = watched + sizeof kHold - 1;
            gatePath = gate;
        } else {
            if (!report || !*report)
                return;
            // "count:skin" gives stop false and phase "skin"; a plain "skin" gives stop true.
            stop = std::strncmp(watched, kCount, sizeof kCount - 1) != 0;
            phase = stop ? watched : watched + sizeof kCount - 1;
            reportPath = report;
        }
        const size_t at = phase.rfind('@');
        if (at != std::string::npos) {
            // "skin@3" lets 2 beginnings pass and leaves "skin" as the phase; a number below 1 or
            // no number lets none pass.
            passing = std::max(std::atoi(phase.c_str() + at + 1) - 1, 0);
            phase.erase(at);
        }
        enabled = true;
    }

    bool enabled = false;
    bool stop = false;
    std::string phase;
    std::string reportPath; // none when the phase is held
    std::string gatePath; // where it is held
    int depth = 0; // the watched phase's scopes open (one may hold another of its kind)
    int passing = 0; // beginnings let pass before the watched one
    bool passes = false; // the phase open now is one let pass
    bool done = false;
    pthread_t thread{};
    std::atomic<bool> counting{false};
    std::atomic<int> asks{0};
};

STestPhaseWatch& TestPhaseWatch()
{
    // Built at the first note or ask, so variables set later have no effect.
    static STestPhaseWatch watch;
    return watch;
}

} // namespace

void NoteTestStopPhase(const char* phase, bool begins)
{
    STestPhaseWatch& watch = TestPhaseWatch();
    if (!watch.enabled || watch.done || !phase || watch.phase != phase)
        return;
    if (begins) {
        // Only the outermost beginning counts; nested ones just deepen the scope.
        if (watch.depth++ > 0)
            return;
        if (watch.passing > 0) {
            --watch.passing;
            watch.passes = true;
            return;
        }
        // Stored before counting is set, since an ask reads the thread only once it sees counting
        // true.
        watch.thread = pthread_self();
        watch.counting = true;
        if (watch.stop) {
            // The time of the stop and the process's work up to it first, so that the test measures the exit from
            // them however the phase ends.
            timespec now{}, worked{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &worked);
            if (FILE* report = std::fopen(watch.reportPath.c_str(), "w")) {
                std::fprintf(report, "stop %lld\ncpu %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    static_cast<long long>(worked.tv_sec) * 1000000000LL + worked.tv_nsec);
                // Closed before the signal, as a SIGTERM left at its default action would end the
                // process with the lines still buffered.
                std::fclose(report);
            }
            std::raise(SIGTERM);
        }
        if (!watch.gatePath.empty())
            PassTestGate(watch.gatePath.c_str());
        return;
    }
    // An end without a beginning is ignored, and an inner end only lowers the depth.
    if (watch.depth == 0 || --watch.depth > 0)
        return;
    if (watch.passes) {
        watch.passes = false;
        return;
    }
    watch.counting = false;
    watch.done = true;
    if (watch.reportPath.empty())
        return;
    // Appending keeps the stop and cpu lines written at the beginning.
    if (FILE* report = std::fopen(watch.reportPath.c_str(), "a")) {
        std::fprintf(report, "asks %d\n", watch.asks.load());
        std::fclose(report);
    }
}

void NoteTestStopAsk()
{
    STestPhaseWatch& watch = TestPhaseWatch();
    if (watch.counting && pthread_equal(watch.thread, pthread_self()))
        ++watch.asks;
}

} // namespace PlugHost
