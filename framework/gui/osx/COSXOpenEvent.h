#pragma once

#include "framework/foundation/core/C2DRectangle.h"
#include "framework/gui/IWindowCreateEvent.h"
#include "framework/gui/osx/CDummyEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// The creation of a view or window, with its frame.
class COSXOpenEvent : public virtual IWindowCreateEvent
{
public:
    // The value given.
    explicit COSXOpenEvent(const Core::C2DRectangle& value) : m_value(value) { }

    // An empty native event.
    INativeEvent& GetNativeEvent() const override { return m_empty.GetNativeEvent(); }
    // The frame the view or window is being created with.
    virtual Core::C2DRectangle GetRect() const { return m_value; }

private:
    CDummyEvent m_empty;
    Core::C2DRectangle m_value;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
