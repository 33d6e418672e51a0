/*
 * Reduces a widget's enabled, pushed, hover and focus conditions to one value that graphics can
 * follow. The widget's state changes and SetPushed both lead to Update, which works the value out
 * afresh.
 */
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"

#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::CLightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue>(PushableWidget::kNormal), m_update(this), m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvents().AddListener(&m_update);
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_widget.GetState().GetValueChangedEvents().RemoveListener(&m_update);
}

void CPushableWidgetState::Update()
{
    PushableWidget::EStateValue state = PushableWidget::kNormal;
    // The order sets the priority. A pushed widget that gets disabled shows kDisabled while
    // m_pushed stays true, so enabling it again shows kPushed.
    if (!m_widget.IsEnabled())
        state = PushableWidget::kDisabled;
    else if (m_pushed)
        state = PushableWidget::kPushed;
    else if (m_widget.IsMouseOver())
        state = PushableWidget::kHover;
    else if (m_widget.HasFocus())
        state = PushableWidget::kFocus;
    SetValue(state);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    Update();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
