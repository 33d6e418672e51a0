#pragma once
// The host's automation: the engine framework's token service, which plug-ins
// reach through their own binding. While it is on, a plug-in answers a control
// change by touching the control, sending the new value as a token and
// releasing it; the host then plays the value back into the instance.
#include <cstdint>
#include <vector>

namespace PlugHost {

class CHostAutomation
{
public:
    // Finds the engine framework by its identifier; IsAvailable tells whether that worked.
    CHostAutomation();

    // True when the engine framework and its switches were found.
    bool IsAvailable() const { return m_setTokenService != nullptr; }
    // Turns the token service on or off for every plug-in of the process; false when unavailable.
    // Plug-ins take part for instances created while it is on.
    bool SetTokenService(bool on);
    // Whether this host turned the token service on.
    static bool IsTokenServiceOn();

    // Number of tokens plug-ins have dispatched since the log was cleared.
    int32_t GetTokenCount() const;
    // A dispatched token, header and payload; empty when the index is out of range.
    std::vector<unsigned char> GetToken(int32_t index) const;
    // Forgets the dispatched tokens.
    void ClearLog();

private:
    void (*m_setTokenService)(int32_t) = nullptr;
    int32_t (*m_dispatchedCount)() = nullptr;
    int32_t (*m_copyDispatched)(int32_t, void*, int32_t) = nullptr;
    void (*m_clearLog)() = nullptr;
};

} // namespace PlugHost
