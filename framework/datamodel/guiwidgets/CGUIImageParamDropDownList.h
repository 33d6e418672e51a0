#pragma once

#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/TParamDropDownList.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An image action button whose action is a menu of its parameter's positions.
class CGUIImageParamDropDownList : public TParamDropDownList<CGUIImageActionButton>
{
public:
    // Edits param (which must outlive it or be replaced through the menu's control).
    explicit CGUIImageParamDropDownList(Controls::IParam& param) : TParamDropDownList(param) { }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
