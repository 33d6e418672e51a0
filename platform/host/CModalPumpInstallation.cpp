/*
 * Sets the server's modal pump for the object's lifetime. The server must outlive it, and the end
 * clears the pump instead of restoring an earlier one, so installations must not nest.
 */
#include "platform/host/CModalPumpInstallation.h"

namespace PlugHost {

CModalPumpInstallation::CModalPumpInstallation(
    const SHIWindowServer& server, SHIModalPumpProc pump, void* context, uint32_t kinds)
    : m_server(server)
{
    m_server.setModalPump(pump, context, kinds);
}

CModalPumpInstallation::~CModalPumpInstallation()
{
    m_server.setModalPump(nullptr, nullptr, 0);
}

} // namespace PlugHost
