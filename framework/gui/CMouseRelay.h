#pragma once

#include "framework/gui/IMouseTarget.h"

namespace Morvik {
namespace GUI {

// A mouse target whose pointer calls all pass through Relay: a subclass says
// there what a call does and overrides only the calls that do something else.
// Leave and wheel carry other events, so each subclass handles them itself.
class CMouseRelay : public virtual IMouseTarget
{
public:
    void OnLeftButtonDown(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftButtonDown, event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftButtonUp, event); }
    void OnLeftClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftClick, event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftDoubleClick, event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightButtonDown, event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightButtonUp, event); }
    void OnRightClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightClick, event); }
    void OnRightDoubleClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightDoubleClick, event); }
    void OnMouseEnter(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseEnter, event); }
    void OnMouseMove(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseMove, event); }
    void OnMouseHover(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseHover, event); }
    void OnMouseDrag(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseDrag, event); }

protected:
    // One of the pointer calls above.
    typedef void (IMouseTarget::*Operation)(const IMouseEvent&);

    // Does the call operation with event.
    virtual void Relay(Operation operation, const IMouseEvent& event) = 0;
};

} // namespace GUI
} // namespace Morvik
