#pragma once

#include "framework/datamodel/guiwidgets/TGUISkinParamLinearMeterGraphics.h"
#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The bar and thumb of linear meters: image 0 while disabled, 1 otherwise.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState>
{
public:
    // Follows the meter's viewer and the widget's state.
    CGUIImageParamLinearMeterGraphics(
        Controls::IParamViewer& viewer, Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
        : TGUISkinParamLinearMeterGraphics(viewer, state)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
