#pragma once

#include "framework/datamodel/guiwidgets/CDropDownListButtonAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CSkinParamDropDownUserControl.h"
#include "framework/foundation/core/TRefHolder.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An image action button whose action is a menu of its parameter's positions.
class CGUIImageParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public CGUIImageActionButton
{
public:
    // Edits param (which must outlive it or be replaced through the menu's control).
    explicit CGUIImageParamDropDownList(Controls::IParam& param);
    // Leaves the input forwarders.
    ~CGUIImageParamDropDownList() override;

    // The menu action.
    CDropDownListButtonAction& GetMenuAction() { return Get(); }
    // The parameter control.
    Controls::CParamControl& GetControl() { return Get().GetControl(); }

private:
    CSkinParamDropDownUserControl m_dropDown;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
