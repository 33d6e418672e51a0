#pragma once

#include "framework/gui/IInputManager.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/CMouseRelay.h"

namespace Morvik {
namespace GUI {

// The view's mouse target: routes every event to the captured, hovered or
// pointed-at light widget, in that widget's coordinates.
class CLightAdapterMouseTarget : public CMouseRelay
{
public:
    // For the tree of root (not owned), with its manager.
    CLightAdapterMouseTarget(ILightWidget& root, IInputManager& manager);

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    // The light widget that last received mouse enter, or null.
    ILightWidget* GetHover() const { return m_hover; }
    // Forgets the pointer record when it is the widget or inside it.
    void ForgetWidget(const ILightWidget* widget);

protected:
    // To the capture, or else to the widget under the pointer (the double clicks).
    void Relay(Operation operation, const IMouseEvent& event) override;

private:
    ILightWidget* Under(const IMouseEvent& event) const;
    void Deliver(ILightWidget& target, Operation operation, const IMouseEvent& event);
    void DeliverLeave(ILightWidget& target, const IMouseEvent& event);
    bool HitsTranslated(ILightWidget& target, const IMouseEvent& event) const;
    void ButtonDown(Operation down, const IMouseEvent& event);
    void ButtonUp(Operation up, Operation click, const IMouseEvent& event);

    ILightWidget& m_root;
    ILightWidget* m_hover;
    IInputManager& m_manager;
};

} // namespace GUI
} // namespace Morvik
