#pragma once

#include "framework/gui/IPositionEvent.h"

namespace Morvik {
namespace GUI {

// A mouse event. Modifiers: 0 Option, 1 Shift, 2 Control; buttons: 0 left, 1 right, 2 middle.
class IMouseEvent : public virtual IPositionEvent
{
public:
    // Whether the modifier key is down.
    virtual bool IsModifierDown(int modifier) const = 0;
    // Whether the button is down.
    virtual bool IsButtonDown(int button) const = 0;
    // Whether button 0, 1 or 2 is down.
    virtual bool IsAnyButtonDown() const = 0;
};

} // namespace GUI
} // namespace Morvik
