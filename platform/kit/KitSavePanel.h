#pragma once
// NSSavePanel and NSOpenPanel: file panels answered by script.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSSavePanel and NSOpenPanel. */
void RegisterSavePanel();

} // namespace Detail
} // namespace Kit
} // namespace Platform
