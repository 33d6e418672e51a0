/*
 * Keeps its own copy of the drawing rectangle and forwards it to the superclass; a null pointer
 * becomes an all-zero rectangle.
 */
#include "framework/gui/osx/COSXNativeDrawEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXNativeDrawEvent::COSXNativeDrawEvent(id receiver, SEL selector, const NSRect* rect)
    : COSXNativeEvent(receiver, selector), m_rect(rect ? *rect : NSRect{})
{
}

void COSXNativeDrawEvent::CallSuper(Class superclass)
{
    SendToSuper(superclass, m_rect);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
