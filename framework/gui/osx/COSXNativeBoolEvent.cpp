/*
 * Stores the BOOL argument of a kit message and passes it on unchanged when the message is sent to
 * the superclass.
 */
#include "framework/gui/osx/COSXNativeBoolEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXNativeBoolEvent::COSXNativeBoolEvent(id receiver, SEL selector, BOOL value)
    : COSXNativeEvent(receiver, selector), m_value(value)
{
}

void COSXNativeBoolEvent::CallSuper(Class superclass)
{
    SendToSuper(superclass, m_value);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
