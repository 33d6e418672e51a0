#pragma once

#include "framework/gui/IKeyEvent.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The toolkit's key kinds that the widgets react to.
namespace Keys {
const int kCharacter = 0;
const int kReturn = 1;
const int kSpace = 2;
const int kShift = 5;
const int kUp = 7;
const int kDown = 8;
const int kLeft = 9;
const int kRight = 10;
const int kPageUp = 11;
const int kPageDown = 12;
} // namespace Keys

// Whether the event is the character key c.
inline bool IsCharacter(const GUI::IKeyEvent& event, char c)
{
    return event.GetKey() == Keys::kCharacter && event.GetCharacter() == c;
}

// Whether the event is Return, an arrow or a page key: the keys that press buttons.
inline bool IsButtonKey(const GUI::IKeyEvent& event)
{
    const int key = event.GetKey();
    return key == Keys::kReturn || (key >= Keys::kUp && key <= Keys::kPageDown);
}

// Whether Shift (fine mode) is held during the event.
template <class E>
bool IsShiftDown(const E& event)
{
    return event.IsModifierDown(1);
}

// Whether Option (back to the default) is held during the event.
template <class E>
bool IsOptionDown(const E& event)
{
    return event.IsModifierDown(0);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
