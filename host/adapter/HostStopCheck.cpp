#include "host/adapter/HostStopCheck.h"

#include "platform/carbonwindows/CarbonWindows.h"

namespace MorvikExt {
namespace RTASPlugin {

Morvik::Core::CStopCheck HostStopCheck()
{
    // The lookup keeps what it found: asking it again costs nothing.
    if (!HIHostStopCheck())
        return Morvik::Core::CStopCheck();
    return Morvik::Core::CStopCheck([](void*) { return HIHostStopCheck()(); }, nullptr);
}

} // namespace RTASPlugin
} // namespace MorvikExt
