#pragma once

#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A hitTest: message: the point (copied) and the view answered.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    // The message's receiver, selector and point.
    COSXNativeHitTestEvent(id receiver, SEL selector, const NSPoint* point);

    // Asks the superclass's implementation and keeps its answer.
    void CallSuper(Class superclass) override;
    // The point.
    const void* GetData() const override { return &m_point; }
    // The point.
    const NSPoint& GetPoint() const { return m_point; }
    // The view answered (nil at first).
    id GetResult() const { return m_result; }
    // Replaces the answer.
    void SetResult(id result) { m_result = result; }

private:
    NSPoint m_point;
    id m_result;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
