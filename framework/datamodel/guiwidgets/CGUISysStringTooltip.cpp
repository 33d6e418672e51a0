/*
 * Feeds a tooltip from a string viewer; the holder base comes first, so the viewer exists when its
 * address is passed on.
 */
#include "framework/datamodel/guiwidgets/CGUISysStringTooltip.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(Controls::IConstString& text, bool)
    : Core::TRefHolder<Controls::CStringViewer, 0>(text), GUI::Widgets::CTooltipBase(&Get())
{
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
