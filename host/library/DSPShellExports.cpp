#include "host/library/DSPShellExports.h"

#include <cstring>

#include "host/library/CDSP.h"
#include "host/library/DSPCardAccess.h"

namespace {

CDSP* ObjectOf(void* dsp)
{
    if (!dsp)
        return nullptr;
    void* value = nullptr;
    if (GetDSPClientVal(dsp, &value) != 0)
        return nullptr;
    return static_cast<CDSP*>(value);
}

} // namespace

extern "C" {

void CDSPDoHostCommand(void* dsp, int16_t command)
{
    if (CDSP* object = ObjectOf(dsp))
        object->DoHostCommand(command);
}

int32_t CDSPGetLoLong(void* dsp)
{
    CDSP* object = ObjectOf(dsp);
    return object ? object->GetLoLong() : 0;
}

void CDSPSendLoLong(void* dsp, int32_t value)
{
    if (CDSP* object = ObjectOf(dsp))
        object->SendLoLong(value);
}

uintptr_t Dispatcher(void* record)
{
    if (!record)
        return 0;
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    int32_t kind = 0;
    std::memcpy(&kind, bytes + 4, sizeof kind);
    if (kind != kDispatchRoutineLookup)
        return 0;
    uintptr_t routine = 0;
    std::memcpy(&routine, bytes + 10, sizeof routine);
    return routine;
}

} // extern "C"
