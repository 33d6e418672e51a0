#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A drawRect: message: the rectangle to draw, copied.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    // The message's receiver, selector and argument.
    COSXNativeDrawEvent(id receiver, SEL selector, const NSRect* rect);

    // Sends the message with its argument to the superclass's implementation.
    void CallSuper(Class superclass) override;
    // The rectangle.
    const void* GetData() const override { return &m_rect; }
    // The rectangle.
    const NSRect& GetRect() const { return m_rect; }

private:
    NSRect m_rect;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
