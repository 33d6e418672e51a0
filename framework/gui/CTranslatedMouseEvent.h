#pragma once

#include "framework/gui/IMouseEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A mouse event moved into another widget's coordinates; lives on the stack for one delivery.
class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
    // Over source (not owned) with the offset added to its position.
    CTranslatedMouseEvent(const IMouseEvent& source, const Core::C2DPoint& offset) : m_offset(offset), m_source(source)
    {
    }
    INativeEvent& GetNativeEvent() const override { return m_source.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override
    {
        Core::C2DPoint p = m_source.GetPosition();
        p += m_offset;
        return p;
    }
    bool IsModifierDown(int modifier) const override { return m_source.IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return m_source.IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_source.IsAnyButtonDown(); }

private:
    Core::C2DPoint m_offset;
    const IMouseEvent& m_source;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
