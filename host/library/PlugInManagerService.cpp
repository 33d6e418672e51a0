/*
 * Asks the host callback for the plug-in manager service once, remembers the outcome, and forwards
 * registrations and messages to it. Every forwarding call goes through the same lookup and returns
 * 0 when there is no service.
 */
#include "host/library/PlugInManagerService.h"

#include <vector>

#include "host/library/CProcessGroupInterface.h"

namespace {

IPlugInManagerService* gService = nullptr;
bool gUnavailable = false;

} // namespace

IPlugInManagerService* GetPlugInManagerService()
{
    if (gService || gUnavailable)
        return gService;
    FicHostCallbackProc callback = CProcessGroupInterface::GetHostCallback();
    // A missing callback is not remembered as a failure, so a call made after the host has
    // connected can still succeed.
    if (!callback)
        return nullptr;
    IPlugInManagerService* service = nullptr;
    int16_t result = callback(18, nullptr, reinterpret_cast<char**>(&service));
    if (result != 0 || !service) {
        // A refusal is final until ResetPlugInManagerService, which keeps later calls from asking
        // the host again.
        gUnavailable = true;
        return nullptr;
    }
    gService = service;
    return gService;
}

void ResetPlugInManagerService()
{
    gService = nullptr;
    gUnavailable = false;
}

int16_t RegisterWithPlugInManager(void* object, uint8_t kind)
{
    IPlugInManagerService* service = GetPlugInManagerService();
    return service ? service->Register(object, kind) : 0;
}

int16_t UnregisterWithPlugInManager(void* object)
{
    IPlugInManagerService* service = GetPlugInManagerService();
    return service ? service->Unregister(object) : 0;
}

int16_t SendToPlugInManager(void* object, const uintptr_t* words, int32_t count)
{
    IPlugInManagerService* service = GetPlugInManagerService();
    if (!service)
        return 0;
    // The message carries both the caller's words and this copy, which lives only until Send
    // returns. Its size is in bytes: 3 words of 8 bytes give 24.
    std::vector<uintptr_t> copy(words, words + count);
    SPlugInMessage message{words, copy.data(), int32_t(count * sizeof(uintptr_t))};
    return service->Send(object, &message);
}
