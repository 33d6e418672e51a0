#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"

#include "framework/gui/osx/COSXNativeBoolReturnEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Event.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::IParam& param)
    : Core::TRefHolder<Controls::CParamTextControl, 0>(param), GUI::Widgets::CTextEditBoxBase(Get())
{
    SetChangeOnType(false);
    SetMaxLength(kMaxLength);
}

void CGUISysParamTextEditBox::OnBecomeFirstResponder(GUI::Private::COSXNativeBoolReturnEvent& event)
{
    CTextEditBoxBase::OnBecomeFirstResponder(event);
    m_focusingPress = event.GetResult() && GUI::IsNativeLeftButtonDown();
}

void CGUISysParamTextEditBox::OnNativeEvent(GUI::Private::COSXNativeNSEvent& event)
{
    const bool focusing = m_focusingPress
        && Platform::ObjC::objc_msgSend<uint32_t>(event.GetNSEvent(), Platform::Kit::Selector("type"))
            == Platform::Desktop::kEventLeftMouseDown;
    // Whatever reaches the field first after the keys came ends the wait for their press.
    m_focusingPress = false;
    CTextEditBoxBase::OnNativeEvent(event);
    if (focusing)
        SelectAll();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
