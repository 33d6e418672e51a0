#pragma once

#include "framework/datamodel/CActionInfo.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/IConstAction.h"
#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/foundation/core/CEnable.h"
#include "framework/foundation/core/Limits.h"

#include <string>
#include <vector>

namespace Morvik {
namespace GUI {
class ILightWidget;
class IWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// The action of a parameter menu button: a menu of the parameter's
// positions, labelled with their value texts, the current one checked;
// choosing an item sets that position. The whole menu is one edit.
class CDropDownListButtonAction : public Core::CEnable, public virtual Objects::IConstAction
{
public:
    // The most items a menu gets: a parameter with more positions opens none.
    static constexpr int kMaxItems = Limits::kParamMenuItems;

    // Edits param (which must outlive it or be replaced through the control).
    explicit CDropDownListButtonAction(Controls::IParam& param);

    // Pops the menu up at the widget's top-right corner; nothing without a
    // host, for a continuous parameter or one of more than kMaxItems positions.
    void Execute() override;
    // An empty description.
    Objects::IActionInfo& GetInfo() override { return m_info; }

    // The widget that places the menu (the button).
    void SetWidget(GUI::ILightWidget* widget) { m_widget = widget; }
    // Pops the menu up over host at a screen point, inside one edit, and
    // sets the position chosen; nothing for a continuous parameter.
    void RunMenu(GUI::IWidget* host, const Core::C2DPoint& screen);
    // The item labels, one per position (none for a continuous parameter).
    std::vector<std::string> GetItemTexts();
    // The item of the current position.
    int GetCheckedItem() const;
    // Sets the position of an item of a menu of count items; a single item
    // sets the minimum. An item off the menu, or one that is no position
    // since the positions changed, sets nothing.
    void SelectItem(int item, int count);

    // The parameter control (viewer configuration, connection).
    Controls::CParamControl& GetControl() { return m_control; }
    // The formatter of the item texts.
    Controls::CParamTextViewer& GetItemTextViewer() { return m_itemText; }

private:
    Objects::CActionInfo m_info;
    Objects::CCaptureParam m_itemTextParam;
    GUI::ILightWidget* m_widget = nullptr;
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_itemText;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
