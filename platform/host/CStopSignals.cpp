#include "platform/host/CStopSignals.h"

namespace PlugHost {

namespace {

// Atomic, not only volatile: the display's stop watch reads it from a thread of its own.
std::atomic<int> g_asked{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");
int g_installations = 0;

void NoteStop(int)
{
    g_asked = 1;
}

// One more installation; the outermost starts with no stop.
int Enter()
{
    if (g_installations == 0)
        g_asked = 0;
    return ++g_installations;
}

} // namespace

CStopSignals::CStopSignals() : m_depth(Enter()), m_handlers({SIGINT, SIGTERM, SIGHUP}, NoteStop)
{
}

CStopSignals::~CStopSignals()
{
    g_installations = m_depth - 1;
}

bool CStopSignals::IsAsked()
{
    return g_asked != 0;
}

const std::atomic<int>* CStopSignals::GetFlag()
{
    return &g_asked;
}

} // namespace PlugHost
