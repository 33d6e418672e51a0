#pragma once
// NSCursor: cursor objects over the graphics stand-in's cursor handles.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSCursor.
void RegisterCursor();

} // namespace Detail
} // namespace Kit
} // namespace Platform
