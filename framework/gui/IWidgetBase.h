#pragma once

#include "framework/foundation/core/C2DRectangle.h"
#include "framework/graphics/ICursor.h"
#include "framework/gui/IObject.h"

namespace Morvik {
namespace GUI {

// What native and light widgets share.
class IWidgetBase : public virtual IObject
{
public:
    // The visual state: 0 disabled, 1 normal, 2 focused, 3 pointer over.
    enum EWidgetState
    {
        eDisabled = 0,
        eNormal = 1,
        eFocused = 2,
        eMouseOver = 3
    };

    // Whether the widget takes the focus when the pointer comes over it.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    // The auto-focus flag.
    virtual bool GetAutoFocus() const = 0;
    // Whether the pointer is inside the widget.
    virtual bool IsMouseOver() const = 0;
    // Whether the point (widget coordinates) hits the widget.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    // Pointer positions over the widget.
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetMousePositionEventProvider() = 0;
    // Fired when IsMouseOver changes.
    virtual Core::IEventProvider& GetMouseOverEventProvider() = 0;
    // Whether the widget takes mouse hits.
    virtual void SetMouseSensitive(bool sensitive) = 0;
    // The mouse-sensitive flag.
    virtual bool IsMouseSensitive() const = 0;
    // Marks a rectangle (widget coordinates) for redrawing.
    virtual void Invalidate(const Core::C2DRectangle& rect) = 0;
    // Marks the whole widget for redrawing.
    virtual void Invalidate() = 0;
    // The cursor shown over the widget; the widget keeps a clone, null removes it.
    virtual void SetCursor(const ICursor* cursor) = 0;
    // The stored clone, or null.
    virtual ICursor* GetCursor() const = 0;
    // The position in the coordinates of the nearest native view.
    virtual Core::C2DPoint GetNativePosition() const = 0;
};

} // namespace GUI
} // namespace Morvik
