#pragma once

#include "framework/datamodel/guiwidgets/TGUISkinParamLinearMeterGraphics.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The bar and thumb of sliders: four images per set, one per widget state.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
    // Follows the slider's control and the widget's state.
    CSkinParamLinearSliderGraphics(
        Controls::IParamViewer& viewer, Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
        : TGUISkinParamLinearMeterGraphics(viewer, state)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
