#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/IButton.h"
#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system push button: its action fires the click event.
class CButton : public CWidget, public virtual IButton
{
public:
    // 80 x 25, takes focus; no view yet.
    CButton();
    // Releases the action target.
    ~CButton() override;

    // Creates the button view ("CButton" over NSButton) and configures it.
    bool CreateNativeControl(IWidget* parent) override;
    // Stores the title and shows it on an existing button.
    void SetTitle(const char* title);
    // The click event.
    Core::IEventProvider& GetClickEventProvider() { return m_clickEvent; }
    // The button's action: fires the click event.
    void OnAction();
    // Makes the button its window's default button, or stops it being one.
    void SetDefault(bool isDefault) override;
    // Presses the button as a click would.
    void Click() override;

private:
    Core::CEventProvider m_clickEvent;
    Core::TCommand<CButton> m_actionCommand;
    id m_actionTarget;
    Core::CCharString m_title;
};

// The button view when there is one and it is an NSButton, else nil.
id AsButtonView(IWidget& widget);

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
