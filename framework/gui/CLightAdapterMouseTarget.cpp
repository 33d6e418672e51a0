/*
 * Routes the view's mouse events to single widgets of the light tree and translates their
 * positions. Two pieces of state decide the target: the capture, kept by the manager from the
 * first button down until no button is down, and m_hover, which pairs each enter with a later
 * leave. Moves and drags keep m_hover up to date, and most other events just pick the capture or
 * the widget under the pointer.
 */
#include "framework/gui/CLightAdapterMouseTarget.h"

#include "framework/gui/CEvent.h"
#include "framework/gui/CTranslatedMouseEvent.h"
#include "framework/gui/FindLightWidgetAt.h"

namespace Morvik {
namespace GUI {

namespace {

// The negated position turns view coordinates into the widget's own: for a widget at (30, 40), the
// point (35, 50) becomes (5, 10).
Core::C2DPoint Offset(const ILightWidget& target)
{
    Core::C2DPoint offset = target.GetNativePosition();
    offset.Negate();
    return offset;
}

} // namespace

CLightAdapterMouseTarget::CLightAdapterMouseTarget(ILightWidget& root, IInputManager& manager)
    : m_root(root), m_hover(nullptr), m_manager(manager)
{
}

ILightWidget* CLightAdapterMouseTarget::Under(const IMouseEvent& event) const
{
    return FindLightWidgetAt(m_root, event.GetPosition());
}

void CLightAdapterMouseTarget::Deliver(ILightWidget& target, Operation operation, const IMouseEvent& event)
{
    Private::CTranslatedMouseEvent translated(event, Offset(target));
    (target.GetMouseTarget().*operation)(translated);
}

void CLightAdapterMouseTarget::DeliverLeave(ILightWidget& target, const IMouseEvent& event)
{
    Private::CTranslatedMouseEvent translated(event, Offset(target));
    target.GetMouseTarget().OnMouseLeave(translated);
}

bool CLightAdapterMouseTarget::HitsTranslated(ILightWidget& target, const IMouseEvent& event) const
{
    Private::CTranslatedMouseEvent translated(event, Offset(target));
    return target.HitTest(translated.GetPosition());
}

void CLightAdapterMouseTarget::ForgetWidget(const ILightWidget* widget)
{
    // Called for a widget that goes away, this keeps a later move or leave from using its stale
    // pointer.
    if (IsLightWidgetWithin(m_hover, widget))
        m_hover = nullptr;
}

void CLightAdapterMouseTarget::ButtonDown(Operation down, const IMouseEvent& event)
{
    // A second button pressed during a capture goes to the same widget, wherever the pointer is. A
    // new capture is set before the delivery, so the handler already runs with it.
    ILightWidget* target = m_manager.GetCapture();
    if (!target) {
        target = Under(event);
        m_manager.SetCapture(target);
    }
    if (target)
        Deliver(*target, down, event);
}

void CLightAdapterMouseTarget::ButtonUp(Operation up, Operation click, const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    ILightWidget* target = capture ? capture : Under(event);
    if (target)
        Deliver(*target, up, event);
    // The first delivery may have made the capture go (a widget removed).
    capture = m_manager.GetCapture();
    // The click goes to the capture without a hit test. With no capture the widget under the
    // pointer gets the up but no click.
    if (capture)
        Deliver(*capture, click, event);
    // With both buttons down, releasing one keeps the capture; only the last release ends it.
    if (!event.IsAnyButtonDown())
        m_manager.SetCapture(nullptr);
}

void CLightAdapterMouseTarget::Relay(Operation operation, const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    ILightWidget* target = capture ? capture : Under(event);
    if (target)
        Deliver(*target, operation, event);
}

void CLightAdapterMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    ButtonDown(&IMouseTarget::OnLeftButtonDown, event);
}

void CLightAdapterMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    ButtonUp(&IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick, event);
}

// Left empty because ButtonUp already produces the click; forwarding this one would deliver it
// twice.
void CLightAdapterMouseTarget::OnLeftClick(const IMouseEvent&)
{
}

void CLightAdapterMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    ButtonDown(&IMouseTarget::OnRightButtonDown, event);
}

void CLightAdapterMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    ButtonUp(&IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick, event);
}

void CLightAdapterMouseTarget::OnRightClick(const IMouseEvent&)
{
}

void CLightAdapterMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    m_hover = nullptr;
    if (ILightWidget* w = Under(event)) {
        Deliver(*w, &IMouseTarget::OnMouseEnter, event);
        m_hover = w;
    }
}

void CLightAdapterMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    ILightWidget* w = capture ? capture : Under(event);
    // The pointer has left the captured widget. Clearing m_hover here keeps the block below from
    // sending a second leave.
    if (w && w == capture && w->IsMouseOver() && !HitsTranslated(*w, event)) {
        DeliverLeave(*w, event);
        m_hover = nullptr;
    }
    if (m_hover) {
        if (m_hover == w) {
            Deliver(*w, &IMouseTarget::OnMouseMove, event);
            return;
        }
        ILightWidget* left = m_hover;
        // Cleared before the call, so a handler that comes back into this object finds no hover.
        // The leave carries only the native event, without a position.
        m_hover = nullptr;
        left->GetMouseTarget().OnMouseLeave(Private::CEvent(event.GetNativeEvent()));
    }
    if (!w) {
        m_hover = nullptr;
        return;
    }
    // Outside its bounds the captured widget still gets moves, but no enter, and m_hover stays
    // null.
    if (w == capture && !HitsTranslated(*w, event)) {
        Deliver(*w, &IMouseTarget::OnMouseMove, event);
        return;
    }
    // The first move over a new widget is delivered as its enter.
    m_hover = w;
    Deliver(*w, &IMouseTarget::OnMouseEnter, event);
}

void CLightAdapterMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    // The capture is not consulted here, unlike for moves.
    if (ILightWidget* w = Under(event))
        Deliver(*w, &IMouseTarget::OnMouseHover, event);
}

void CLightAdapterMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (!m_hover)
        return;
    ILightWidget* left = m_hover;
    m_hover = nullptr;
    left->GetMouseTarget().OnMouseLeave(event);
}

void CLightAdapterMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    // A drag belongs to the widget that took the button down, so without a capture it has no
    // receiver.
    if (!capture)
        return;
    // Coming back inside gives enter, then drag; going outside gives drag, then leave. The widget
    // thus sees every inside drag between its enter and its leave.
    if (!m_hover && HitsTranslated(*capture, event)) {
        m_hover = capture;
        Deliver(*capture, &IMouseTarget::OnMouseEnter, event);
    }
    Deliver(*capture, &IMouseTarget::OnMouseDrag, event);
    if (m_hover && capture->IsMouseOver() && !HitsTranslated(*capture, event)) {
        DeliverLeave(*capture, event);
        m_hover = nullptr;
    }
}

void CLightAdapterMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    // The wheel follows the keyboard focus, not the pointer, and its event is passed on
    // untranslated.
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetMouseTarget().OnMouseWheel(event);
}

} // namespace GUI
} // namespace Morvik
