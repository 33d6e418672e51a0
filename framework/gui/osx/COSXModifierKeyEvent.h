#pragma once

#include "framework/gui/IKeyEvent.h"
#include "framework/gui/osx/CDummyEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A modifier key pressed or released (Shift or Option), from a modifier change.
class COSXModifierKeyEvent : public virtual IKeyEvent
{
public:
    // The native modifier change (not owned) and the key code it stands for.
    COSXModifierKeyEvent(COSXNativeNSEvent& native, int key);

    // An empty native event: default processing of a modifier change does nothing.
    INativeEvent& GetNativeEvent() const override;
    // The key code given.
    int GetKey() const override { return m_key; }
    // -1.
    int GetCharacter() const override { return -1; }
    // Whether modifier 0 (Option), 1 (Shift) or 2 (Control) is down.
    bool IsModifierDown(int modifier) const override;
    // True.
    bool IsValid() const override { return true; }
    // False: a modifier change does not repeat.
    bool IsRepeat() const override { return false; }

private:
    COSXNativeNSEvent& m_native;
    CDummyEvent m_empty;
    int m_key;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
