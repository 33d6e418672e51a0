#pragma once
// NSSavePanel and NSOpenPanel: a queued answer first; else, with a modal
// pump, the file panel on the screen; else a cancel.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSSavePanel and NSOpenPanel.
void RegisterSavePanel();

} // namespace Detail
} // namespace Kit
} // namespace Platform
