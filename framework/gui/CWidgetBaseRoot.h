#pragma once

#include <memory>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TLazyEvent.h"
#include "framework/gui/CObjectRoot.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace GUI {

// What native and light widgets keep on top of the object state: the
// pointer flag and its events, mouse sensitivity, auto focus and the cursor.
class CWidgetBaseRoot : public virtual IWidgetBase, public CObjectRoot
{
public:
    // Whether the widget takes the focus when the pointer comes over it.
    bool GetAutoFocus() const override { return m_autoFocus; }
    // Whether the pointer is over the widget.
    bool IsMouseOver() const override { return m_mouseOver; }
    // Fired with the pointer position when it hovers.
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetMousePositionEventProvider() override
    {
        return m_mousePositionEvent.Get();
    }
    // Fired when the pointer comes or goes.
    Core::IEventProvider& GetMouseOverEventProvider() override { return m_mouseOverEvent.Get(); }
    // Whether the widget takes pointer input.
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    // Whether the widget takes pointer input.
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    // Keeps a copy of cursor (null: none).
    void SetCursor(const ICursor* cursor) override;
    // The kept cursor, the arrow all widgets share, or null.
    ICursor* GetCursor() const override;

protected:
    // Pointer away, mouse sensitive, no auto focus, no cursor.
    CWidgetBaseRoot() : m_mouseOver(false), m_mouseSensitive(true), m_autoFocus(false), m_arrowCursor(false) { }
    ~CWidgetBaseRoot() override = default;
    // Shows the system arrow until another cursor is set, without a copy of its own.
    void UseArrowCursor();

    std::unique_ptr<ICursor> m_cursor;
    Core::TLazyEvent<Core::CEventProvider> m_mouseOverEvent;
    Core::TLazyEvent<Core::TArgEventProvider<const Core::C2DPoint&>> m_mousePositionEvent;
    bool m_mouseOver;
    bool m_mouseSensitive;
    bool m_autoFocus;

private:
    bool m_arrowCursor;
};

} // namespace GUI
} // namespace Morvik
