#pragma once

#include "framework/datamodel/guiwidgets/TParamFilmStripGraphics.h"
#include "framework/datamodel/guiwidgets/WidgetStates.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The film strip of knobs and parameter buttons: five strips, one per
// pushable state, frames following the control's position.
class CParamKnobGraphics : public TParamFilmStripGraphics<PushableWidget::EStateValue, PushableWidget::kStatesCount>
{
public:
    // Follows the control and the widget's state.
    CParamKnobGraphics(Controls::IParamViewer& control, Core::TIConstValue<PushableWidget::EStateValue>& state)
        : TParamFilmStripGraphics(control, state)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
