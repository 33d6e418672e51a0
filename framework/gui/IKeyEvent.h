#pragma once

#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// A key pressed or released, or a modifier key change.
class IKeyEvent : public virtual IEvent
{
public:
    // The framework key code (4 is Escape).
    virtual int GetKey() const = 0;
    // The character typed, -1 for modifier-key events.
    virtual int GetCharacter() const = 0;
    // Whether the modifier key (0 Option, 1 Shift, 2 Control) is down.
    virtual bool IsModifierDown(int modifier) const = 0;
    // True for the key events of this toolkit.
    virtual bool IsValid() const = 0;
    // Whether a key down repeats a key held down.
    virtual bool IsRepeat() const = 0;
};

} // namespace GUI
} // namespace Morvik
