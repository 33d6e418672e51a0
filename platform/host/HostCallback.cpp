#include "platform/host/HostCallback.h"

#include "platform/host/CPlugInManagerHost.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <atomic>
#include <cstring>

namespace PlugHost {

namespace {

constexpr int kCountedSelectors = 32;
std::atomic<int32_t> gCounts[kCountedSelectors];

// The record of a handle-based callback; null for a null handle.
char* RecordOf(char** handle)
{
    return handle ? *handle : nullptr;
}

// Writes a 32-bit answer through an address the plug-in put into its record.
void Answer(uintptr_t address, int32_t value)
{
    if (address)
        std::memcpy(reinterpret_cast<void*>(address), &value, sizeof(value));
}

} // namespace

int16_t PlugHostCallback(int16_t selector, ComponentRecord*, char** record)
{
    if (selector >= 0 && selector < kCountedSelectors)
        ++gCounts[selector];
    switch (selector) {
    case kFicCallbackPlugInManager: {
        // Here the record is an out pointer, not a handle.
        if (!record)
            return HostError::kParamError;
        IPlugInManagerService* service = &CPlugInManagerHost::Get();
        std::memcpy(record, &service, sizeof(service));
        return 0;
    }
    case kFicCallbackRequestValues:
    case kFicCallbackRequestValuesEx: {
        char* bytes = RecordOf(record);
        if (!bytes)
            return HostError::kParamError;
        SFicRequestValuesRecord values;
        std::memcpy(&values, bytes, sizeof(values) - (selector == kFicCallbackRequestValues ? 8 : 0));
        Answer(values.fOutA, 0);
        Answer(values.fOutB, 0);
        return 0;
    }
    case kFicCallbackQueryValue: {
        char* bytes = RecordOf(record);
        if (!bytes)
            return HostError::kParamError;
        SFicQueryValueRecord query;
        std::memcpy(&query, bytes, sizeof(query));
        Answer(query.fOut, 0);
        return 0;
    }
    case kFicCallbackNotifyPair:
    case kFicCallbackNotifyQuad:
    case kFicCallbackNotifyPairB:
    case kFicCallbackNotifyTriple:
    case kFicCallbackNotifyPairC:
        // Notices about the session: this host has nothing to update.
        return RecordOf(record) ? 0 : HostError::kParamError;
    default: return HostError::kParamError;
    }
}

int32_t GetHostCallbackCount(int16_t selector)
{
    return selector >= 0 && selector < kCountedSelectors ? gCounts[selector].load() : 0;
}

void ResetHostCallbackCounts()
{
    for (auto& count : gCounts)
        count = 0;
}

} // namespace PlugHost
