#pragma once

#include "framework/datamodel/controls/CStringViewer.h"
#include "framework/foundation/core/TRefHolder.h"
#include "framework/gui/osx/CTooltipBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system tooltip showing a string, read when it shows.
class CGUISysStringTooltip : public Core::TRefHolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // Shows text (which must outlive it or be replaced through the viewer);
    // the balloon style looks the same on this platform.
    CGUISysStringTooltip(Controls::IConstString& text, bool balloon);

    // The string viewer (connection).
    Controls::CStringViewer& GetViewer() { return Get(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
