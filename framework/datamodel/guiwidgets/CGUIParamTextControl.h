#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/datamodel/guiwidgets/CParamKnobKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobMouseControl.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CTextControlGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parameter's text operated like a knob, coloured by the widget state.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    // Edits and shows param (which must outlive it or be replaced through the bindings).
    CGUIParamTextControl(Controls::IParam& param, bool transparent);
    // Leaves the drawer and the input forwarders.
    ~CGUIParamTextControl() override;

    // The state-coloured text.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // Pixels of drag for the whole range.
    void SetPixelRange(int range);
    // Drag direction.
    void SetHorizontal(bool horizontal) { m_mouse.SetHorizontal(horizontal); }

    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }
    // The text viewer.
    Controls::CParamTextViewer& GetViewer() { return m_viewer; }
    // The state-coloured text graphics.
    CTextControlGraphics& GetTextGraphics() { return m_graphics; }
    // The pushable state.
    CPushableWidgetState& GetPushableState() { return m_state; }

private:
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_viewer;
    CPushableWidgetState m_state;
    CTextControlGraphics m_graphics;
    CParamKnobMouseControl m_mouse;
    CParamKnobKeyboardControl m_keyboard;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
