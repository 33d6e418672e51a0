#pragma once

#include "framework/gui/NativeHandles.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// One kit message as received by a run-time class: receiver, selector and
// arguments, so that the superclass can still process it.
class INativeEvent
{
public:
    // Lets the superclass process the message on the receiver (nothing when it cannot).
    virtual void CallSuper(Class superclass) = 0;
    // The object that received the message.
    virtual id GetReceiver() const = 0;
    // The message's selector.
    virtual SEL GetSelector() const = 0;
    // The event object of the message, or nil.
    virtual id GetNSEvent() const = 0;
    // The message's geometric argument (a rectangle or point), or null.
    virtual const void* GetData() const = 0;
    // Destroys the event.
    virtual ~INativeEvent() { }
};

} // namespace GUI
} // namespace Morvik
