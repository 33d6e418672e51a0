#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A kit message whose argument is an event object (kept only when it is one).
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    // The message's receiver, selector and argument.
    COSXNativeNSEvent(id receiver, SEL selector, id event);

    // Sends the message with its argument to the superclass's implementation.
    void CallSuper(Class superclass) override;
    // The event object, or nil.
    id GetNSEvent() const override { return m_event; }

private:
    id m_event;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
