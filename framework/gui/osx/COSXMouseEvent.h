#pragma once

#include "framework/gui/IMouseEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A mouse event read from a kit event and the widget's button states.
class COSXMouseEvent : public virtual IMouseEvent
{
public:
    // The native event (not owned) and the buttons down as the widget saw them.
    COSXMouseEvent(COSXNativeNSEvent& native, bool leftDown, bool middleDown, bool rightDown);

    // The native event.
    INativeEvent& GetNativeEvent() const override;
    // The pointer in the receiving view's framework coordinates; (0, 0) without event or view.
    Core::C2DPoint GetPosition() const override;
    // Whether modifier 0 (Option), 1 (Shift) or 2 (Control) is down.
    bool IsModifierDown(int modifier) const override;
    // Whether button 0 (left), 1 (right) or 2 (middle) is down; false without event.
    bool IsButtonDown(int button) const override;
    // Whether any button is down.
    bool IsAnyButtonDown() const override;

private:
    COSXNativeNSEvent& m_native;
    bool m_rightDown;
    bool m_leftDown;
    bool m_middleDown;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
