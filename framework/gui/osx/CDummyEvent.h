#pragma once

#include "framework/gui/IEvent.h"
#include "framework/gui/osx/INativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// An event with no kit message behind it: everything null, no superclass send.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    // Itself.
    INativeEvent& GetNativeEvent() const override { return const_cast<CDummyEvent&>(*this); }
    // Nothing.
    void CallSuper(Class) override { }
    // Nil.
    id GetReceiver() const override { return nullptr; }
    // Null.
    SEL GetSelector() const override { return nullptr; }
    // Nil.
    id GetNSEvent() const override { return nullptr; }
    // Null.
    const void* GetData() const override { return nullptr; }
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
