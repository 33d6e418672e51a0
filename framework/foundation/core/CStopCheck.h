#pragma once

#include "framework/foundation/core/EStopPhase.h"

namespace Morvik {
namespace Core {

// The host's answer to whether its session is ending (a stop asked for, its
// window closed), handed as a value to the work that may end early for it: a
// read given one ends at its next step once it answers yes, a read given none
// reads to its end. The host's question may be asked on any thread. A check
// may carry a watcher told when a phase of that work begins and ends
// (CStopPhase): the host's tests raise a stop there.
class CStopCheck
{
public:
    // Told with the check's context: the phase, and whether it begins or ends.
    typedef void (*PhaseProc)(void* context, EStopPhase phase, bool begins);

    // Never asks: the work runs to its end.
    CStopCheck() = default;
    // The same, named for the call sites that must read whole (what they read is the session's, which a stop must
    // not cut short).
    static CStopCheck ReadWhole() { return CStopCheck(); }
    // Asks asked(context); a null asked never stops. A phase watcher (may be null) is told phases with the context.
    CStopCheck(bool (*asked)(void* context), void* context, PhaseProc phase = nullptr)
        : m_asked(asked), m_context(context), m_phase(phase)
    {
    }

    // Whether the session is ending.
    bool IsAsked() const { return m_asked && m_asked(m_context); }
    // Tells the watcher, when there is one, that the phase begins or ends.
    void TellPhase(EStopPhase phase, bool begins) const
    {
        if (m_phase)
            m_phase(m_context, phase, begins);
    }

private:
    bool (*m_asked)(void*) = nullptr;
    void* m_context = nullptr;
    PhaseProc m_phase = nullptr;
};

} // namespace Core
} // namespace Morvik
