#pragma once

#include "framework/datamodel/guiwidgets/TParamFilmStripGraphics.h"
#include "framework/datamodel/guiwidgets/WidgetStates.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The film strip of read-only meters: an active and an inactive strip.
class CGUIImageParamMeterGraphics
    : public TParamFilmStripGraphics<InactiveWidget::EStateValue, InactiveWidget::kStatesCount>
{
public:
    // Follows the viewer and the widget's state.
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<InactiveWidget::EStateValue>& state)
        : TParamFilmStripGraphics(viewer, state)
    {
    }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
