#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CParamSliderMouseTarget.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CSkinParamLinearSliderGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A bar-and-thumb slider bound to one parameter: a press beside the thumb
// jumps there, drags follow the bar pixel by pixel, keys as a knob's.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    // Edits param (which must outlive it or be replaced through the control).
    explicit CSkinLinearParamSlider(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CSkinLinearParamSlider() override;

    // The bar and thumb graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The bar's orientation and the drag direction together.
    void SetHorizontal(bool horizontal);
    // Pixels of drag for the whole range (until the bar's next size change).
    void SetPixelRange(int range);
    // The usable length of the bar becomes the pixel range.
    virtual void UpdatePixelRange();

    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }
    // The bar and thumb graphics.
    CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
    // The mouse control.
    CParamSliderMouseTarget& GetMouseControl() { return m_mouse; }
    // The keyboard control.
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CSkinParamLinearSliderGraphics m_graphics;
    CParamSliderMouseTarget m_mouse;
    CParamKnobKeyboardControl m_keyboard;
    Core::TCommand<CSkinLinearParamSlider> m_pixelRangeCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
