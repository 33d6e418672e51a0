#pragma once

#include "framework/gui/IInputManager.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace GUI {

class CLightAdapterKeyboardTarget;
class CLightAdapterMouseTarget;

// The light focus and mouse capture of a tree hosted by one native widget.
class CLightInputManager : public virtual IInputManager
{
public:
    // For the tree shown in host's view (not owned).
    explicit CLightInputManager(IWidget& host);

    // Moves the light focus; the native view takes or gives up the focus to match.
    void SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() const override { return m_focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override;
    ILightWidget* GetCapture() const override { return m_capture; }
    bool IsCapture(const ILightWidget* widget) const override { return widget == m_capture; }
    void ForgetWidget(const ILightWidget* widget) override;

    // The mouse target whose pointer record is cleared along (not owned; may be null).
    void SetMouseTarget(CLightAdapterMouseTarget* target) { m_mouseTarget = target; }
    // The keyboard target told when the focus moves (not owned; may be null).
    void SetKeyboardTarget(CLightAdapterKeyboardTarget* target) { m_keyboardTarget = target; }

private:
    ILightWidget* m_focus;
    ILightWidget* m_capture;
    IWidget& m_host;
    CLightAdapterMouseTarget* m_mouseTarget;
    CLightAdapterKeyboardTarget* m_keyboardTarget = nullptr;
};

} // namespace GUI
} // namespace Morvik
