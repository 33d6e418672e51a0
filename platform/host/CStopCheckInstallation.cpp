/*
 * Sets the window server's stop check for this object's lifetime; the destructor clears it instead
 * of restoring an earlier one.
 */
#include "platform/host/CStopCheckInstallation.h"

namespace PlugHost {

CStopCheckInstallation::CStopCheckInstallation(
    const SHIWindowServer& server, bool (*pending)(void* context), void* context)
    : m_server(server)
{
    m_server.setStopCheck(pending, context);
}

CStopCheckInstallation::~CStopCheckInstallation()
{
    m_server.setStopCheck(nullptr, nullptr);
}

} // namespace PlugHost
