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

// A C caller cannot take an exception, and these exports have no code to
// carry one: what the object throws (an Onyx chip's command time-out) ends
// the call with the fallback, as a port that stays busy or empty does.
template <typename TResult, typename TCall>
TResult CallOrFallBack(TResult fallback, TCall call)
{
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

} // namespace

extern "C" {

void CDSPDoHostCommand(void* dsp, int16_t command)
{
    if (CDSP* object = ObjectOf(dsp))
        CallOrFallBack(int16_t(0), [&] { return object->DoHostCommand(command); });
}

int32_t CDSPGetLoLong(void* dsp)
{
    CDSP* object = ObjectOf(dsp);
    return object ? CallOrFallBack(int32_t(-1), [&] { return object->GetLoLong(); }) : 0;
}

void CDSPSendLoLong(void* dsp, int32_t value)
{
    if (CDSP* object = ObjectOf(dsp))
        CallOrFallBack(int16_t(0), [&] { return object->SendLoLong(value); });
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
