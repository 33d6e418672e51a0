/*
 * Sets up a text field that edits a parameter through its text control.
 */
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The holder base comes first, so Get() is already built for the field.
CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::IParam& param)
    : Core::TRefHolder<Controls::CParamTextControl, 0>(param), GUI::Widgets::CTextEditBoxBase(Get())
{
    SetChangeOnType(false);
    SetSelectAllOnFocusingPress(true);
    SetMaxLength(kMaxLength);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
