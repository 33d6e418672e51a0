#pragma once
// NSTrackingArea: a rectangle of a view whose pointer events go to an owner.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Tracking area options.
const uint32_t kTrackingEnteredExited = 0x1;
const uint32_t kTrackingMoved = 0x2;
const uint32_t kTrackingCursorUpdate = 0x4;
const uint32_t kTrackingInVisibleRect = 0x200;

// A tracking area's state; tag is the desktop view's tracking rectangle.
class CTrackingData : public CKitData
{
public:
    NSRect rect{};
    uint32_t options = 0;
    id owner = nil;
    int32_t tag = 0;
};

// Registers NSTrackingArea.
void RegisterTrackingArea();

} // namespace Detail
} // namespace Kit
} // namespace Platform
