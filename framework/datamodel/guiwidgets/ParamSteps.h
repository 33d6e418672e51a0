#pragma once

#include "framework/datamodel/controls/IParamControl.h"

#include <cmath>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Motion is divided by the fine ratio while fine mode is on.
inline float FineScale(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineRatio();
    return control.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

// The normalized distance of count steps over positions: one position each
// when there are positions (none for a single one, rather than a division by
// zero), else count / pixelRange in the control's fine scale (none for a
// range of 0 or NaN).
inline float StepsOver(float positions, const Controls::IParamControl& control, float pixelRange, float count)
{
    if (positions > 0.0f)
        return positions > 1.0f ? count / (positions - 1.0f) : 0.0f;
    if (pixelRange == 0.0f || std::isnan(pixelRange))
        return 0.0f;
    return count / pixelRange * FineScale(control);
}

// Steps over the control's positions count (knobs, sliders, text controls).
inline float PositionSteps(const Controls::IParamControl& control, float pixelRange, float count)
{
    return StepsOver(static_cast<float>(control.GetPositionsCount()), control, pixelRange, count);
}

// Steps over the positions seen through the zoom (scratch pads, joysticks).
inline float VisiblePositionSteps(const Controls::IParamControl& control, float pixelRange, float count)
{
    return StepsOver(control.GetVisiblePositionsCount(), control, pixelRange, count);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Option-click and the like: back to the default as one complete edit.
inline void ResetToDefaultInOneEdit(Controls::IParamControl& control)
{
    control.BeginCapture();
    control.ResetToDefault();
    control.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
