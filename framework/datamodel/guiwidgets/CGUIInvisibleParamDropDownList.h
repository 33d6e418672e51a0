#pragma once

#include "framework/datamodel/guiwidgets/CGUIInvisibleActionButton.h"
#include "framework/datamodel/guiwidgets/TParamDropDownList.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parameter menu button that draws nothing.
class CGUIInvisibleParamDropDownList : public TParamDropDownList<CGUIInvisibleActionButton>
{
public:
    // Edits param (which must outlive it or be replaced through the menu's control).
    explicit CGUIInvisibleParamDropDownList(Controls::IParam& param) : TParamDropDownList(param) { }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
