/*
 * Fetches the DSP manager's interface by querying the host's manager object and caches the answer
 * in one pointer. A failed lookup leaves that pointer null, so the next call asks again.
 */
#include "host/library/IDSPManager.h"

#include "host/library/HostFrameworkCalls.h"

namespace {

const DOA::InterfaceID kIID_DSPManager
    = {{0xa0, 0x7c, 0xb8, 0x27, 0x94, 0x22, 0xd2, 0x11, 0x81, 0x7a, 0x01, 0x60, 0x08, 0x9a, 0x89, 0x16}};

IDSPManager* gInterface = nullptr;

} // namespace

IDSPManager* GetDSPManagerInterface()
{
    if (gInterface)
        return gInterface;
    auto* manager = static_cast<DOA::IUnknown*>(GetDSPManagerObject());
    if (!manager)
        return nullptr;
    void* answer = nullptr;
    if (manager->QueryInterface(kIID_DSPManager, &answer) >= 0 && answer) {
        gInterface = static_cast<IDSPManager*>(answer);
        // The cache holds no reference of its own.
        gInterface->Release();
    }
    // Released whether or not the query succeeded, after the last use of the object.
    manager->Release();
    return gInterface;
}

void ResetDSPManagerInterface()
{
    gInterface = nullptr;
}
