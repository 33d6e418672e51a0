#pragma once

#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

// A plain event over a native event (mouse-leave events are of this kind).
class CEvent : public virtual IEvent
{
public:
    // Wraps the native event (not owned).
    explicit CEvent(INativeEvent& nativeEvent) : m_native(nativeEvent) { }
    // The wrapped native event.
    INativeEvent& GetNativeEvent() const override { return m_native; }

private:
    INativeEvent& m_native;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
