#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A message whose argument is a notification.
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    // The message's receiver, selector and argument.
    COSXNativeNotificationEvent(id receiver, SEL selector, id notification);

    // Sends the message with its argument to the superclass's implementation.
    void CallSuper(Class superclass) override;
    // The notification.
    id GetNotification() const { return m_notification; }

private:
    id m_notification;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
