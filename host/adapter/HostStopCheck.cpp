#include "host/adapter/HostStopCheck.h"

#include "platform/carbonwindows/CarbonWindows.h"

namespace MorvikExt {
namespace RTASPlugin {

Morvik::Core::CStopCheck HostStopCheck()
{
    // The host's image does not change under the plug-in: looked up once.
    static HIHostStopPendingProc asked = HIHostStopCheck();
    if (!asked)
        return Morvik::Core::CStopCheck();
    return Morvik::Core::CStopCheck(
        [](void* context) { return (*static_cast<HIHostStopPendingProc*>(context))(); }, &asked);
}

} // namespace RTASPlugin
} // namespace MorvikExt
