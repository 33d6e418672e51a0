#pragma once

#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// A scroll wheel turn.
class IMouseWheelEvent : public virtual IEvent
{
public:
    // The vertical wheel delta, truncated toward zero.
    virtual int GetDelta() const = 0;
    // Whether the modifier key (0 Option, 1 Shift, 2 Control) is down.
    virtual bool IsModifierDown(int modifier) const = 0;
};

} // namespace GUI
} // namespace Morvik
