/*
 * Carries a notification message and sends it on to the superclass with its argument unchecked, so
 * a nil notification is passed along too.
 */
#include "framework/gui/osx/COSXNativeNotificationEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXNativeNotificationEvent::COSXNativeNotificationEvent(id receiver, SEL selector, id notification)
    : COSXNativeEvent(receiver, selector), m_notification(notification)
{
}

void COSXNativeNotificationEvent::CallSuper(Class superclass)
{
    SendToSuper(superclass, m_notification);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
