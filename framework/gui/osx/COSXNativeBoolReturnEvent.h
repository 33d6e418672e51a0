#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A message without argument answering a BOOL (acceptsFirstResponder and the like).
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    // The message's receiver and selector; the answer starts NO.
    COSXNativeBoolReturnEvent(id receiver, SEL selector);

    // Asks the superclass's implementation and keeps its answer.
    void CallSuper(Class superclass) override;
    // The answer.
    BOOL GetResult() const { return m_result; }
    // Replaces the answer.
    void SetResult(BOOL result) { m_result = result; }

private:
    BOOL m_result;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
