#pragma once
// A stop asked for by SIGINT, SIGTERM or SIGHUP (closing the terminal
// included) while installed: the handlers only note it, so the host ends its
// session at its next step and still writes what it was asked to. An
// installation inside another keeps a stop already noted; the actions before
// come back at the end of each.
#include "platform/host/CSignalHandlers.h"

#include <atomic>

namespace PlugHost {

class CStopSignals
{
public:
    // Notes a stop from now on; the outermost installation starts with none.
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // From now on, for the rest of the process, a stop ends it at once with exitCode, message (text that outlives
    // the process, or null) written on the standard error first: for a session that wrote what was asked and has
    // only its teardown left. A stop noted before is the caller's to look at after this.
    void EndProgramOnStop(int exitCode, const char* message);

    // Whether a stop was asked for.
    static bool IsAsked();
    // The flag the handlers set, for loops (and threads) that watch it.
    static const std::atomic<int>* GetFlag();
    // A descriptor that turns readable when a stop is noted, for threads that sleep until one comes (reading it
    // empties it; the flag stays); -1 when none could be made.
    static int GetWakeDescriptor();
    // Holds the stop signals back on the calling thread (the program's first instruction): one that comes before
    // the session can note it waits, rather than ending the program by its default action with nothing written.
    static void HoldFromStart();
    // Lets held stop signals through: an installation does (a stop held till then is noted at once), and so does a
    // command that notes none (a held stop then does what it did before).
    static void ReleaseHeld();

private:
    int m_depth; // before the handlers: the flag is cleared before they can set it
    CSignalHandlers m_handlers;
};

} // namespace PlugHost
