#pragma once
// A loop the desktop's modal runs wait in, installed for a scope: whatever way
// the scope ends (an exception included), no run is left waiting in a loop that
// is gone.
#include "platform/carbonwindows/CarbonWindows.h"

#include <cstdint>

namespace PlugHost {

class CModalPumpInstallation
{
public:
    // Modal runs of windows of the kinds (bit n for kind n) wait in pump(context, ...) from now on.
    CModalPumpInstallation(const SHIWindowServer& server, SHIModalPumpProc pump, void* context, uint32_t kinds);
    // Modal runs answer from their scripts again.
    ~CModalPumpInstallation();
    CModalPumpInstallation(const CModalPumpInstallation&) = delete;
    CModalPumpInstallation& operator=(const CModalPumpInstallation&) = delete;

private:
    const SHIWindowServer& m_server;
};

} // namespace PlugHost
