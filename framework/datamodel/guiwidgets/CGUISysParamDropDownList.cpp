/*
 * Maps list positions to a normalized parameter and back: value changes select an item through
 * Invalidate, and the handler writes the user's choice between a begin and an end of capture.
 */
#include "framework/datamodel/guiwidgets/CGUISysParamDropDownList.h"

#include "framework/datamodel/controls/NumberConversions.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::IParam& param)
    : m_valueListener(new Core::TCommand<CGUISysParamDropDownList>(this, &CGUISysParamDropDownList::OnValueChanged))
    , m_handler(*this)
    , m_control(param)
{
    m_control.GetValueChangedEvents().AddListener(m_valueListener.get());
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_control.GetValueChangedEvents().RemoveListener(m_valueListener.get());
}

void CGUISysParamDropDownList::Invalidate()
{
    const int n = GetItemCount();
    if (n > 0) {
        // Rounds to the nearest item: with 5 items, 0.6 gives 2.4, plus 0.5 is 2.9, so item 2. An
        // empty list keeps its selection untouched.
        const float scaled = static_cast<float>(n - 1) * m_control.GetNormalizedValue();
        SetSelection(Controls::SaturatingTruncate(static_cast<double>(scaled) + 0.5));
    }
    GUI::Widgets::CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::OnValueChanged()
{
    Invalidate();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionBegin()
{
    m_list.GetControl().BeginCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionChanged(int position)
{
    // The inverse of the mapping in Invalidate: position 2 of 5 writes 0.5, which selects item 2
    // again.
    const int n = m_list.GetItemCount();
    if (n > 0)
        // A single item is the top position, without dividing zero by zero.
        m_list.GetControl().SetNormalizedValue(n > 1 ? static_cast<float>(position) / static_cast<float>(n - 1) : 1.0f);
    m_list.GetControl().EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEnd(int)
{
    // Closes the edit even when no selection change came after the begin.
    m_list.GetControl().EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
