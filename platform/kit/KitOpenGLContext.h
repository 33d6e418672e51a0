#pragma once
// NSOpenGLContext: an offscreen GL context whose picture lands in its view.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSOpenGLContext.
void RegisterOpenGLContext();

} // namespace Detail
} // namespace Kit
} // namespace Platform
