#pragma once

#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/foundation/core/TRefHolder.h"
#include "framework/gui/osx/CTooltipBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system tooltip showing a parameter's value text, read when it shows.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // Shows param (which must outlive it or be replaced through the viewer);
    // the balloon style looks the same on this platform.
    CGUISysParamTooltip(Controls::IConstParam& param, bool balloon);

    // The text viewer (connection, formatter).
    Controls::CParamTextViewer& GetViewer() { return Get(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
