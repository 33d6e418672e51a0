#pragma once

#include "framework/datamodel/guiwidgets/CParamKnobMouseControl.h"
#include "framework/datamodel/guiwidgets/CSkinParamLinearSliderGraphics.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The slider's mouse: the knob's, except that a press on the bar beside the
// thumb first moves the value to the pressed point.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    // As the knob's control, with the slider's graphics for the geometry (not owned).
    CParamSliderMouseTarget(GUI::IMouseTarget* forward, GUI::CLightWidget& widget, Controls::IParamControl& control,
        CPushableWidgetState& state, CSkinParamLinearSliderGraphics& graphics);

    // Jumps to the point unless on the thumb or with Option, then drags as a knob.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    CSkinParamLinearSliderGraphics& m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
