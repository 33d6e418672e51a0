#pragma once

#include "framework/gui/IEvent.h"
#include "framework/gui/osx/INativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A kit message without argument; its superclass send has none either.
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    // The message's receiver and selector.
    COSXNativeEvent(id receiver, SEL selector);

    // This event's native part.
    INativeEvent& GetNativeEvent() const override;
    // Sends the selector to the superclass's implementation.
    void CallSuper(Class superclass) override;
    // The receiver.
    id GetReceiver() const override { return m_receiver; }
    // The selector.
    SEL GetSelector() const override { return m_selector; }
    // Nil: no event object.
    id GetNSEvent() const override { return nullptr; }
    // Null: no geometric argument.
    const void* GetData() const override { return nullptr; }

protected:
    // The superclass send of the message when the selector and the superclass allow one.
    bool CanCallSuper(Class superclass, Platform::ObjC::objc_super& super) const;
    // Sends the message with args to the superclass's implementation when CanCallSuper allows it.
    template <class... A>
    void SendToSuper(Class superclass, A... args) const
    {
        Platform::ObjC::objc_super super{};
        if (CanCallSuper(superclass, super))
            Platform::ObjC::objc_msgSendSuper(&super, GetSelector(), args...);
    }

private:
    id m_receiver;
    SEL m_selector;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
