#pragma once

#include "framework/gui/IEvent.h"
#include "framework/gui/IMouseEvent.h"
#include "framework/gui/IMouseWheelEvent.h"

namespace Morvik {
namespace GUI {

// Where a widget's mouse input arrives.
class IMouseTarget
{
public:
    // Left button pressed (click count at most 1).
    virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
    // Left button released.
    virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
    // A left click completed.
    virtual void OnLeftClick(const IMouseEvent& event) = 0;
    // A left double click completed.
    virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
    // Right button pressed (click count at most 1).
    virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
    // Right button released.
    virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
    // A right click completed.
    virtual void OnRightClick(const IMouseEvent& event) = 0;
    // A right double click completed.
    virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
    // The pointer came over the widget.
    virtual void OnMouseEnter(const IMouseEvent& event) = 0;
    // The pointer moved over the widget without button.
    virtual void OnMouseMove(const IMouseEvent& event) = 0;
    // The pointer hovers (raised by light widgets only).
    virtual void OnMouseHover(const IMouseEvent& event) = 0;
    // The pointer left the widget.
    virtual void OnMouseLeave(const IEvent& event) = 0;
    // The pointer moved with a button down.
    virtual void OnMouseDrag(const IMouseEvent& event) = 0;
    // The wheel turned.
    virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;
    // Destroys the target.
    virtual ~IMouseTarget() { }
};

} // namespace GUI
} // namespace Morvik
