#pragma once

namespace Morvik {
namespace Core {

// The host's answer to whether its session is ending (a stop asked for, its
// window closed), handed as a value to the work that may end early for it: a
// read given one ends at its next step once it answers yes, a read given none
// reads to its end. The host's question may be asked on any thread.
class CStopCheck
{
public:
    // Never asks: the work runs to its end.
    CStopCheck() = default;
    // The same, named for the call sites that must read whole (what they read is the session's, which a stop must
    // not cut short).
    static CStopCheck ReadWhole() { return CStopCheck(); }
    // Asks asked(context); a null asked never stops.
    CStopCheck(bool (*asked)(void* context), void* context) : m_asked(asked), m_context(context) { }

    // Whether the session is ending.
    bool IsAsked() const { return m_asked && m_asked(m_context); }

private:
    bool (*m_asked)(void*) = nullptr;
    void* m_context = nullptr;
};

} // namespace Core
} // namespace Morvik
