/*
 * Keeps a check box and a parameter in step: value changes reach Invalidate, which sets the tick,
 * and clicks go back through the handler.
 */
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::IParam& param)
    : m_control(param), m_valueListener(this, &CGUISysParamCheckBox::OnValueChanged), m_handler(*this)
{
    m_control.GetValueChangedEvents().AddListener(&m_valueListener);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_control.GetValueChangedEvents().RemoveListener(&m_valueListener);
}

void CGUISysParamCheckBox::Invalidate()
{
    // Exactly 0.5 counts as clear.
    const bool checked = m_control.GetNormalizedValue() > 0.5f;
    if (IsChecked() != checked)
        SetChecked(checked);
    GUI::Widgets::CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::OnValueChanged()
{
    Invalidate();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick()
{
    // The new value comes from the box's tick, not from inverting the parameter: at 0.3 the box is
    // clear, and ticking it writes 0.3, then 1.
    Controls::CParamControl& control = m_box.GetControl();
    control.BeginCapture();
    control.SetNormalizedValue(control.GetNormalizedValue());
    control.SetNormalizedValue(m_box.IsChecked() ? 1.0f : 0.0f);
    control.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
