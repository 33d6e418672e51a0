#include "platform/host/CStopSignals.h"

namespace PlugHost {

namespace {

volatile std::sig_atomic_t g_asked = 0;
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

const volatile std::sig_atomic_t* CStopSignals::GetFlag()
{
    return &g_asked;
}

} // namespace PlugHost
