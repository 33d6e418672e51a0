/*
 * Serves the vertical scroll amount and the modifier state of a wheel event from the wrapped
 * NSEvent.
 */
#include "framework/gui/osx/COSXMouseWheelEvent.h"

#include "framework/gui/osx/NativeKeys.h"

namespace Morvik {
namespace GUI {
namespace Private {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

COSXMouseWheelEvent::COSXMouseWheelEvent(COSXNativeNSEvent& native) : m_native(native)
{
}

INativeEvent& COSXMouseWheelEvent::GetNativeEvent() const
{
    return m_native;
}

int COSXMouseWheelEvent::GetDelta() const
{
    static const SEL deltaY = Selector("deltaY");
    // The cast drops the fraction: 2.7 gives 2, -1.5 gives -1, and a slight scroll of 0.4 gives 0.
    return int(objc_msgSend<float>(m_native.GetNSEvent(), deltaY));
}

bool COSXMouseWheelEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(m_native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
