#include "host/adapter/HostStopCheck.h"

#include "platform/carbonwindows/CarbonWindows.h"

namespace MorvikExt {
namespace RTASPlugin {

Morvik::Core::CStopCheck HostStopCheck()
{
    // The lookup keeps what it found: asking it again costs nothing.
    if (!HIHostStopCheck())
        return Morvik::Core::CStopCheck();
    return Morvik::Core::CStopCheck([](void*) { return HIHostStopCheck()(); }, nullptr,
        [](void*, Morvik::Core::EStopPhase phase, bool begins) {
            if (HIHostStopPhase())
                HIHostStopPhase()(Morvik::Core::kStopPhaseNames[static_cast<int>(phase)], begins);
        });
}

} // namespace RTASPlugin
} // namespace MorvikExt
