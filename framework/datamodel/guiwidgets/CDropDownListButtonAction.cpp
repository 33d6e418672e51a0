#include "framework/datamodel/guiwidgets/CDropDownListButtonAction.h"

#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/datamodel/CAction.h"
#include "framework/gui/CLightWidget.h"
#include "framework/gui/osx/CPopupMenu.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(Controls::IParam& param)
    : m_control(param), m_itemText(m_itemTextParam)
{
}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* host = m_widget ? m_widget->GetHostWidget() : nullptr;
    if (!host)
        return;
    // At the widget's top-right corner.
    Core::C2DPoint corner(m_widget->GetSize().cx, 0);
    GUI::LightWidgetToScreen(*m_widget, corner);
    RunMenu(host, corner);
}

void CDropDownListButtonAction::RunMenu(GUI::IWidget* host, const Core::C2DPoint& screen)
{
    const std::vector<std::string> items = GetItemTexts();
    if (items.empty())
        return;
    GUI::CPopupMenu menu;
    for (const std::string& text : items) {
        Objects::CAction* item = new Objects::CAction();
        item->GetInfo().SetName(text.c_str());
        menu.AddItem(item, true);
    }
    menu.SetItemChecked(GetCheckedItem(), true);
    m_control.BeginCapture();
    const int chosen = menu.Popup(host, screen);
    if (chosen != -1)
        SelectItem(chosen, int(items.size()));
    m_control.EndCapture();
}

std::vector<std::string> CDropDownListButtonAction::GetItemTexts()
{
    std::vector<std::string> texts;
    const int n = m_control.GetPositionsCount();
    // Continuous, or more values than a person can choose from in a menu.
    if (n <= 0 || n > kMaxItems)
        return texts;
    m_itemTextParam.GetParamInfo().CopyFrom(m_control.GetConstParam().GetInfo());
    for (int i = 0; i < n; ++i) {
        const float position = i == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        m_itemTextParam.SetValue(m_control.NormalizedToValue(position));
        // The setter ignores an equal value: the viewer shows it either way.
        m_itemText.Update();
        texts.push_back(m_itemText.GetValue());
    }
    return texts;
}

int CDropDownListButtonAction::GetCheckedItem() const
{
    const int n = m_control.GetPositionsCount();
    const float scaled = m_control.GetNormalizedValue() * static_cast<float>(n - 1);
    return Controls::SaturatingTruncate(static_cast<double>(scaled) + 0.5);
}

void CDropDownListButtonAction::SelectItem(int item, int count)
{
    if (item < 0 || item >= count)
        return;
    // The positions changed while the menu was open: an item that is no position any more sets nothing.
    const int now = m_control.GetPositionsCount();
    if (now > 0 && count > 1 && (now == 1 ? item != 0 : (int64_t(item) * (now - 1)) % (count - 1) != 0))
        return;
    // One item is 0 / 0: the minimum rather than the NaN's clamp to the top.
    m_control.SetNormalizedValue(count > 1 ? static_cast<float>(item) / static_cast<float>(count - 1) : 0.0f);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
