#pragma once

#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TValue.h"

namespace Morvik {
namespace GUI {
class CLightWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// The look of a read-only widget: active while enabled, else inactive.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public virtual Core::IUpdate
{
public:
    // Follows widget (which owns this object).
    explicit CInactiveWidgetState(GUI::CLightWidget& widget);
    // Stops following the widget.
    ~CInactiveWidgetState() override;
    CInactiveWidgetState(const CInactiveWidgetState&) = delete;
    CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;

    // Recomputes the look.
    void Update() override;

private:
    Core::TCommand<CInactiveWidgetState> m_update;
    GUI::CLightWidget& m_widget;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
