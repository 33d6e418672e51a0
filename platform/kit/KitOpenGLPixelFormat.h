#pragma once
// NSOpenGLPixelFormat: pixel formats checked against the renderer's profile.
#include "platform/kit/KitCommon.h"

#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

// A pixel format's state: its attribute list.
class CPixelFormatData : public CKitData
{
public:
    std::vector<uint32_t> attributes;
};

// Registers NSOpenGLPixelFormat.
void RegisterOpenGLPixelFormat();

} // namespace Detail
} // namespace Kit
} // namespace Platform
