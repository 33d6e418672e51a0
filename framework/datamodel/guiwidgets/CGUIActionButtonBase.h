#pragma once

#include "framework/datamodel/IConstAction.h"
#include "framework/datamodel/guiwidgets/CActionButtonUserControl.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TConnectablePointer.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// What image and invisible action buttons share: the action held, its
// enabled state mirrored by the widget, the pushable state and the user
// control that runs the action. The derived class supplies the drawer.
class CGUIActionButtonBase : public GUI::CLightWidget
{
public:
    // Holds action (not owned; replaced through GetActionHolder().Connect).
    explicit CGUIActionButtonBase(Objects::IConstAction* action);
    // Stops following the action and leaves the input forwarders.
    ~CGUIActionButtonBase() override;

    // The action holder, which the skin connects to the model's action.
    Core::TConnectablePointer<Objects::IConstAction>& GetActionHolder() { return m_holder; }
    // The pushable state.
    CPushableWidgetState& GetPushableState() { return m_state; }
    // The user control (mouse and keyboard).
    CActionButtonUserControl& GetUserControl() { return m_user; }

private:
    void OnActionChanging();
    void OnActionChanged();
    void OnActionEnableChanged();

    Core::TConnectablePointer<Objects::IConstAction> m_holder;
    CPushableWidgetState m_state;
    CActionButtonUserControl m_user;
    Core::TCommand<CGUIActionButtonBase> m_changing;
    Core::TCommand<CGUIActionButtonBase> m_changed;
    Core::TCommand<CGUIActionButtonBase> m_enableChanged;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
