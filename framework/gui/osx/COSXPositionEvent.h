#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/gui/IPositionEvent.h"
#include "framework/gui/osx/CDummyEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A position change with no kit message behind it.
class COSXPositionEvent : public virtual IPositionEvent
{
public:
    // The value given.
    explicit COSXPositionEvent(const Core::C2DPoint& value) : m_value(value) { }

    // An empty native event.
    INativeEvent& GetNativeEvent() const override { return m_empty.GetNativeEvent(); }
    // The position given.
    Core::C2DPoint GetPosition() const override { return m_value; }

private:
    CDummyEvent m_empty;
    Core::C2DPoint m_value;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
