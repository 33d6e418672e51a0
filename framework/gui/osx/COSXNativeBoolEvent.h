#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A message with a BOOL argument (setEnabled:).
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    // The message's receiver, selector and argument.
    COSXNativeBoolEvent(id receiver, SEL selector, BOOL value);

    // Sends the message with its argument to the superclass's implementation.
    void CallSuper(Class superclass) override;
    // The argument.
    BOOL GetValue() const { return m_value; }

private:
    BOOL m_value;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
