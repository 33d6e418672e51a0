#pragma once

#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TValue.h"

namespace Morvik {
namespace GUI {
class CLightWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// The look of a widget that can be pressed: disabled, else pushed, else
// hovered, else focused, else normal. Follows the widget's own state.
class CPushableWidgetState : public virtual Core::IUpdate, public Core::TValue<PushableWidget::EStateValue>
{
public:
    // Follows widget (which owns this object).
    explicit CPushableWidgetState(GUI::CLightWidget& widget);
    // Stops following the widget.
    ~CPushableWidgetState() override;
    CPushableWidgetState(const CPushableWidgetState&) = delete;
    CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;

    // Recomputes the look.
    void Update() override;
    // Stores the pushed flag and recomputes when it changed.
    void SetPushed(bool pushed);
    // The pushed flag.
    bool IsPushed() const { return m_pushed; }

private:
    Core::TMethodCommand<CPushableWidgetState, &CPushableWidgetState::Update> m_update;
    GUI::CLightWidget& m_widget;
    bool m_pushed = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
