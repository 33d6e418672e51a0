#pragma once
// The type numbers an event object of the kit answers to "type".
#include <cstdint>

namespace Morvik {
namespace GUI {

enum : uint32_t
{
    kEventLeftMouseDown = 1,
    kEventLeftMouseUp = 2,
    kEventRightMouseDown = 3,
    kEventRightMouseUp = 4,
    kEventMouseMoved = 5,
    kEventLeftMouseDragged = 6,
    kEventRightMouseDragged = 7,
    kEventMouseEntered = 8,
    kEventMouseExited = 9,
    kEventKeyDown = 10,
    kEventKeyUp = 11,
    kEventFlagsChanged = 12,
    kEventScrollWheel = 22,
    kEventOtherMouseDragged = 27
};

} // namespace GUI
} // namespace Morvik
