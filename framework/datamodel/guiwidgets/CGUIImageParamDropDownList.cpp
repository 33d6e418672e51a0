/*
 * Builds an image button whose action is a menu of a parameter's positions.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamDropDownList.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::IParam& param)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(param)
    , CGUIImageActionButton(&Get())
    , m_dropDown(&GetUserControl(), &GetUserControl(), Get().GetControl())
{
    Get().SetWidget(this);
    // Takes the place of the button's own user control, which m_dropDown was given at
    // construction.
    GetMouseForwarder().SetTarget(&m_dropDown);
    GetKeyboardForwarder().SetTarget(&m_dropDown);
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList()
{
    GetMouseForwarder().SetTarget(nullptr);
    GetKeyboardForwarder().SetTarget(nullptr);
    // Without a widget the action's Execute returns before opening a menu.
    Get().SetWidget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
