#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/gui/ISizeEvent.h"
#include "framework/gui/osx/CDummyEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A size change with no kit message behind it.
class COSXSizeEvent : public virtual ISizeEvent
{
public:
    // The value given.
    explicit COSXSizeEvent(const Core::C2DSize& value) : m_value(value) { }

    // An empty native event.
    INativeEvent& GetNativeEvent() const override { return m_empty.GetNativeEvent(); }
    // The size given.
    Core::C2DSize GetSize() const override { return m_value; }

private:
    CDummyEvent m_empty;
    Core::C2DSize m_value;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
