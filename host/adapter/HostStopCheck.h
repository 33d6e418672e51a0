#pragma once

#include "framework/foundation/core/CStopCheck.h"

namespace MorvikExt {
namespace RTASPlugin {

// The host's answer to whether its session is ending (the check it exports), for the plug-in's reads that may end
// early, telling the host's phase watcher (when it exports one) the phases it meets; none when the host exports no
// check.
Morvik::Core::CStopCheck HostStopCheck();

} // namespace RTASPlugin
} // namespace MorvikExt
