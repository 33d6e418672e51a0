#pragma once

#include "framework/datamodel/guiwidgets/CDropDownListButtonAction.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"
#include "framework/datamodel/guiwidgets/CSkinParamDropDownUserControl.h"
#include "framework/foundation/core/TRefHolder.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An action button (TButton: image or invisible) whose action is a menu of
// its parameter's positions; right click and "d" reset the parameter.
template <class TButton>
class TParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public TButton
{
public:
    // Edits param (which must outlive it or be replaced through the menu's control).
    explicit TParamDropDownList(Controls::IParam& param)
        : Core::TRefHolder<CDropDownListButtonAction, 0>(param)
        , TButton(&this->Get())
        , m_dropDown(&this->GetUserControl(), &this->GetUserControl(), this->Get().GetControl())
    {
        this->Get().SetWidget(this);
        SetUserControls(*this, &m_dropDown, &m_dropDown);
    }
    // Leaves the input forwarders.
    ~TParamDropDownList() override
    {
        SetUserControls(*this, nullptr, nullptr);
        this->Get().SetWidget(nullptr);
    }

    // The menu action.
    CDropDownListButtonAction& GetMenuAction() { return this->Get(); }
    // The parameter control.
    Controls::CParamControl& GetControl() { return this->Get().GetControl(); }

private:
    CSkinParamDropDownUserControl m_dropDown;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
