#pragma once
// For the tests only: a start held back until a test lets it go, so that a test
// can act at a chosen moment of plughost's start without waiting for a time.
namespace PlugHost {

// The environment variable naming the gate: a named pipe the program opens for reading and reads to its end.
constexpr const char* kTestStartGateVariable = "PLUGHOST_TEST_START_GATE";

// With the variable set, waits until the pipe's writer has opened it and closed it again; without it, returns.
void PassTestStartGate();
// Waits at the gate named by path (a named pipe) as the start gate does.
void PassTestGate(const char* path);

} // namespace PlugHost
