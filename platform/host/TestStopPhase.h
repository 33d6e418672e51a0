#pragma once
// For the tests only: a stop raised as a chosen phase of the plug-in's reading
// or building begins, and the stop asks that phase makes on its own thread
// counted, so that a test sees each phase end within one piece of its work
// without waiting for a time. Without the variables nothing is done.
namespace PlugHost {

// The phase watched, by its name ("skin", "picture", ...; the host's own "teardown" too, the editor's, the instance's
// and the plug-in's once what was asked for is written): a stop is raised (SIGTERM to the program) as it first
// begins; "count:<name>" only counts; "hold:<name>" holds the phase as it first begins at the gate below, so that
// the test acts while it runs. "<name>@<n>" (after any of these) watches the phase's n-th beginning instead (a later
// build than the load's own, say), those before it let pass.
constexpr const char* kTestStopPhaseVariable = "PLUGHOST_TEST_STOP_PHASE";
// The gate of "hold:": a named pipe, passed as the start gate is (TestStartGate.h).
constexpr const char* kTestPhaseGateVariable = "PLUGHOST_TEST_PHASE_GATE";
// The report: when a stop is raised, "stop <ns>" and a newline (the monotonic clock's nanoseconds as it is raised),
// then "cpu <ns>" and a newline (the processor time the process's threads had used by then); as the watched phase
// ends, "asks <count>" and a newline (the asks it made on its thread).
constexpr const char* kTestPhaseReportVariable = "PLUGHOST_TEST_PHASE_REPORT";

// The phase of the editor open and idle, its session loaded: at once without a window, from its first turn in one.
constexpr const char* kEditorIdlePhase = "editor-idle";

// A phase begins or ends.
void NoteTestStopPhase(const char* phase, bool begins);
// The stop was asked on the calling thread.
void NoteTestStopAsk();

} // namespace PlugHost
