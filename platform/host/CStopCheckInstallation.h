#pragma once
// The host's answer to whether its session is ending, installed on the desktop
// for a scope: long work there (a paint, timers catching up) ends early once it
// answers true, and no check is left pointing at a loop that is gone.
#include "platform/carbonwindows/CarbonWindows.h"

namespace PlugHost {

class CStopCheckInstallation
{
public:
    // Long work of the desktop asks pending(context) from now on.
    CStopCheckInstallation(const SHIWindowServer& server, bool (*pending)(void* context), void* context);
    // The work runs to its end again.
    ~CStopCheckInstallation();
    CStopCheckInstallation(const CStopCheckInstallation&) = delete;
    CStopCheckInstallation& operator=(const CStopCheckInstallation&) = delete;

private:
    const SHIWindowServer& m_server;
};

} // namespace PlugHost
