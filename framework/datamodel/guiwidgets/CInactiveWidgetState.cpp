/*
 * Mirrors whether a widget is enabled as a two-valued state, recomputed each time the widget's own
 * state reports a change.
 */
#include "framework/datamodel/guiwidgets/CInactiveWidgetState.h"

#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::CLightWidget& widget)
    : Core::TValue<InactiveWidget::EStateValue>(InactiveWidget::kActive)
    , m_update(this, &CInactiveWidgetState::Update)
    , m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvents().AddListener(&m_update);
    // Replaces the initial kActive at once; a widget that is already disabled would otherwise look
    // active until its next change.
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    // The widget's state must still exist here, since m_update is destroyed with this object.
    m_widget.GetState().GetValueChangedEvents().RemoveListener(&m_update);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
