/*
 * Binds a string to a system text field. The holder base is built first, so Get() already has a
 * control to hand to the text box base.
 */
#include "framework/datamodel/guiwidgets/CGUISysStringEditBox.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Controls::IString& text)
    : Core::TRefHolder<Controls::CStringControl, 0>(text), GUI::Widgets::CTextEditBoxBase(Get())
{
    SetChangeOnType(true);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
