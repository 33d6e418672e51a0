#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/osx/CWidget.h"
#include "framework/gui/osx/IButtonEventsHandler.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system check box (or a push-on-push-off button); derived classes supply
// the handler told of every click.
class CCheckBoxBase : public CWidget
{
public:
    // 18 x 18, takes focus, check-box style; no view yet.
    CCheckBoxBase();
    // Releases the action target.
    ~CCheckBoxBase() override;

    // Creates the button view ("CCheckBoxBase" over NSButton) and configures it.
    bool CreateNativeControl(IWidget* parent) override;
    // Stores the title and shows it on an existing button.
    void SetTitle(const char* title);
    // Check box (false) or push button that stays in (true).
    void SetPushButtonStyle(bool pushButton);
    // Ticks or clears the box; no event.
    void SetChecked(bool checked);
    // Whether the box exists and is ticked.
    bool IsChecked();
    // The button's action: the handler, then the click event.
    void OnAction();
    // The handler told of clicks.
    virtual IButtonEventsHandler& GetEventsHandler() = 0;

protected:
    Core::CEventProvider m_clickEvent;

private:
    Core::TCommand<CCheckBoxBase> m_actionCommand;
    id m_actionTarget;
    bool m_pushButtonStyle;
    Core::CCharString m_title;
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
