/*
 * Binds four functions of the engine framework by name, then switches the token service and reads
 * the token log through them. The constructor stores all four pointers or none, so the single
 * pointer IsAvailable tests stands for the rest. The calls that need the framework check it first
 * and otherwise answer false, 0 or an empty token, or do nothing.
 */
#include "platform/host/CHostAutomation.h"

#include "platform/hostframeworks/StandInControls.h"

#include <atomic>

namespace PlugHost {

namespace {

// One flag for the process, so the static query needs no object. It changes only after the service
// itself was switched.
std::atomic<bool> gTokenServiceOn{false};

// A switch of the engine framework by name, or null.
void* EngineSymbol(CFBundleRef engine, const char* name)
{
    CFStringRef symbol = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    void* address = CFBundleGetFunctionPointerForName(engine, symbol);
    CFRelease(symbol);
    return address;
}

} // namespace

CHostAutomation::CHostAutomation()
{
    // The same bundle the plug-ins bind: found by identifier, loaded once per process.
    CFStringRef identifier = CFStringCreateWithPascalString(
        kCFAllocatorDefault, reinterpret_cast<const unsigned char*>(kFicDAEFrameworkID), kCFStringEncodingUTF8);
    CFBundleRef engine = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    if (!engine)
        return;
    auto setService
        = reinterpret_cast<StandInDAESetTokenServiceProc>(EngineSymbol(engine, "StandInDAESetTokenService"));
    auto count = reinterpret_cast<StandInDAEDispatchedCountProc>(EngineSymbol(engine, "StandInDAEDispatchedCount"));
    auto copy = reinterpret_cast<StandInDAECopyDispatchedProc>(EngineSymbol(engine, "StandInDAECopyDispatched"));
    auto clear = reinterpret_cast<StandInDAEClearLogProc>(EngineSymbol(engine, "StandInDAEClearLog"));
    // The results stay in locals until all four are known: a partial set could pass IsAvailable
    // and still leave a null pointer to call.
    if (!setService || !count || !copy || !clear)
        return;
    m_setTokenService = setService;
    m_dispatchedCount = count;
    m_copyDispatched = copy;
    m_clearLog = clear;
}

bool CHostAutomation::SetTokenService(bool on)
{
    if (!IsAvailable())
        return false;
    m_setTokenService(on ? 1 : 0);
    gTokenServiceOn = on;
    return true;
}

bool CHostAutomation::IsTokenServiceOn()
{
    return gTokenServiceOn;
}

int32_t CHostAutomation::GetTokenCount() const
{
    return IsAvailable() ? m_dispatchedCount() : 0;
}

std::vector<unsigned char> CHostAutomation::GetToken(int32_t index) const
{
    if (!IsAvailable())
        return {};
    // A null buffer of size 0 asks for the size alone.
    const int32_t size = m_copyDispatched(index, nullptr, 0);
    // The header size is cast to a signed type so that a negative answer also counts as too small.
    if (size < int32_t(sizeof(SFicToken)))
        return {};
    std::vector<unsigned char> token(size_t(size), 0);
    // A copy that reports another size than the first call is dropped.
    if (m_copyDispatched(index, token.data(), size) != size)
        return {};
    return token;
}

void CHostAutomation::ClearLog()
{
    if (IsAvailable())
        m_clearLog();
}

} // namespace PlugHost
