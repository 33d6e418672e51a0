/*
 * Translates an NSEvent and its receiving view into the framework's mouse queries. Position and
 * modifiers are read from the native event on each call, while the button states are a snapshot
 * taken at construction.
 */
#include "framework/gui/osx/COSXMouseEvent.h"

#include "framework/gui/osx/NativeKeys.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Private {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

// The flags arrive as left, middle, right, but IsButtonDown numbers them left 0, right 1, middle
// 2.
COSXMouseEvent::COSXMouseEvent(COSXNativeNSEvent& native, bool leftDown, bool middleDown, bool rightDown)
    : m_native(native), m_rightDown(rightDown), m_leftDown(leftDown), m_middleDown(middleDown)
{
}

INativeEvent& COSXMouseEvent::GetNativeEvent() const
{
    return m_native;
}

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    static const SEL locationInWindow = Selector("locationInWindow");
    static const SEL convertPoint = Selector("convertPoint:fromView:");
    const id event = AsNSEvent(m_native.GetNSEvent());
    if (!event)
        return Core::C2DPoint();
    const NSPoint p = objc_msgSend<NSPoint>(event, locationInWindow);
    const id view = AsNSView(m_native.GetReceiver());
    if (!view)
        return Core::C2DPoint();
    // A nil source view makes the kit convert from window coordinates, the space locationInWindow
    // reports in; the result is then mapped to the framework's view coordinates.
    const NSPoint q = objc_msgSend<NSPoint>(view, convertPoint, p, static_cast<id>(nullptr));
    return NSPointToViewPoint(view, q);
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(m_native.GetNSEvent(), modifier);
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    if (!m_native.GetNSEvent())
        return false;
    switch (button) {
    case 0: return m_leftDown;
    case 1: return m_rightDown;
    case 2: return m_middleDown;
    default: return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // With only the middle button down, 0 and 1 answer false and 2 ends the loop with true.
    for (int button = 0; button <= 3; ++button)
        if (IsButtonDown(button))
            return true;
    return false;
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
