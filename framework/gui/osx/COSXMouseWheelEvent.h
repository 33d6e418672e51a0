#pragma once

#include "framework/gui/IMouseWheelEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A wheel event read from a kit event.
class COSXMouseWheelEvent : public virtual IMouseWheelEvent
{
public:
    // The native event (not owned).
    explicit COSXMouseWheelEvent(COSXNativeNSEvent& native);

    // The native event.
    INativeEvent& GetNativeEvent() const override;
    // The vertical delta truncated toward zero.
    int GetDelta() const override;
    // Whether modifier 0 (Option), 1 (Shift) or 2 (Control) is down.
    bool IsModifierDown(int modifier) const override;

private:
    COSXNativeNSEvent& m_native;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
