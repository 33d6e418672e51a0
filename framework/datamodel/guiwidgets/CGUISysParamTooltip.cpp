/*
 * Joins a parameter's text viewer to a tooltip; the holder base is built first, so &Get() is
 * valid.
 */
#include "framework/datamodel/guiwidgets/CGUISysParamTooltip.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IConstParam& param, bool)
    : Core::TRefHolder<Controls::CParamTextViewer, 0>(param), GUI::Widgets::CTooltipBase(&Get())
{
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
