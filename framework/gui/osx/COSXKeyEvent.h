#pragma once

#include "framework/gui/IKeyEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A key event read from a kit event.
class COSXKeyEvent : public virtual IKeyEvent
{
public:
    // The native event (not owned).
    explicit COSXKeyEvent(COSXNativeNSEvent& native);

    // The native event.
    INativeEvent& GetNativeEvent() const override;
    // The framework key code.
    int GetKey() const override;
    // The one character typed as a signed 8-bit value; -1 unless exactly one.
    int GetCharacter() const override;
    // Whether modifier 0 (Option), 1 (Shift) or 2 (Control) is down.
    bool IsModifierDown(int modifier) const override;
    // True.
    bool IsValid() const override { return true; }
    // Whether the native event repeats a held key.
    bool IsRepeat() const override;

private:
    COSXNativeNSEvent& m_native;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
