/*
 * Makes a press on the bar beside the thumb move the value there before the inherited knob drag
 * starts. The press point becomes a share of the bar's length between its margins and is written
 * to the control; PressKnob then takes over.
 */
#include "framework/datamodel/guiwidgets/CParamSliderMouseTarget.h"

#include "framework/datamodel/guiwidgets/WidgetKeys.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* forward, GUI::CLightWidget& widget,
    Controls::IParamControl& control, CPushableWidgetState& state, CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(forward, widget, control, state), m_graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    const Core::C2DPoint p = event.GetPosition();
    const Core::C2DPoint thumb = m_graphics.GetThumbPosition();
    // The thumb's drawer tests in its own coordinates: a press at x 50 with the thumb at 45 is
    // tested at 5.
    const bool onThumb = m_graphics.GetThumbDrawer().HitTest(Core::C2DPoint(p.x - thumb.x, p.y - thumb.y));
    if (!onThumb && !IsOptionDown(event)) {
        GetControl().BeginCapture();
        const CMultiBitmapLinearDrawer& bar = m_graphics.GetBarDrawer();
        const Core::C2DPoint offset = m_graphics.GetBarOffset();
        const int margins = bar.GetMarginBefore() + bar.GetMarginAfter();
        float value = 0.0f;
        if (m_graphics.IsHorizontal()) {
            // For a 120 pixel bar with margins of 10 and 10 and no offset, d is 100 and a press at
            // x 35 gives 0.25.
            const int d = bar.GetSize().cx - margins;
            if (d >= 1)
                value = static_cast<float>(p.x - bar.GetMarginBefore() - offset.x) / static_cast<float>(d);
        } else {
            const int d = bar.GetSize().cy - margins;
            if (d >= 1)
                value = 1.0f - static_cast<float>(p.y - bar.GetMarginAfter() - offset.y) / static_cast<float>(d);
        }
        GetControl().SetNormalizedValue(value);
    }
    PressKnob(event);
    // Goes past the knob's own OnLeftButtonDown, because PressKnob has already handled the press.
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
