/*
 * Wraps an AppKit NSButton as a toolkit widget. A click travels from the native control through
 * the action target and its command to OnAction, which fires the click event. The target exists
 * from construction, but is wired to a button only in CreateNativeControl.
 */
#include "framework/gui/osx/CButton.h"

#include "framework/gui/osx/COSXActionTarget.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

id AsButtonView(IWidget& widget)
{
    return GetViewOfKind(widget, "NSButton");
}

CButton::CButton()
    : m_actionCommand(this, &CButton::OnAction), m_actionTarget(COSXActionTarget::Create(&m_actionCommand))
{
    SetSize(Core::C2DSize(80, 25));
    SetCanTakeFocus(true);
}

CButton::~CButton()
{
    objc_msgSend(m_actionTarget, Selector("release"));
}

bool CButton::CreateNativeControl(IWidget* parent)
{
    const bool created
        = CreateNativeView(parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSButton"), "CButton");
    // Looked up only now, because the view has to be created first.
    const id button = AsButtonView(*this);
    objc_msgSend(button, Selector("setAllowsMixedState:"), static_cast<BOOL>(NO));
    objc_msgSend(button, Selector("setButtonType:"), 0);
    objc_msgSend(button, Selector("setAction:"), GetActionSelector());
    // An AppKit control does not retain its target, so the reference this object holds until its
    // destructor matters.
    objc_msgSend(button, Selector("setTarget:"), m_actionTarget);
    objc_msgSend(button, Selector("setBezelStyle:"), 1);
    return created;
}

void CButton::SetTitle(const char* title)
{
    // A null title becomes an empty one.
    m_title = title ? title : "";
    const id text = CreateNSStringFromUTF8(m_title.GetString());
    objc_msgSend(AsButtonView(*this), Selector("setTitle:"), text);
    objc_msgSend(text, Selector("release"));
}

void CButton::OnAction()
{
    m_clickEvent.Notify();
}

void CButton::SetDefault(bool isDefault)
{
    const id button = AsButtonView(*this);
    const id window = objc_msgSend<id>(button, Selector("window"));
    const id cell = objc_msgSend<id>(button, Selector("cell"));
    // The default is withdrawn only if the window's default cell is this button's own, so another
    // button's default stays in place.
    if (isDefault)
        objc_msgSend(window, Selector("setDefaultButtonCell:"), cell);
    else if (window && objc_msgSend<id>(window, Selector("defaultButtonCell")) == cell)
        objc_msgSend(window, Selector("setDefaultButtonCell:"), static_cast<id>(nil));
}

void CButton::Click()
{
    // AppKit sends the button's action as for a mouse click, so listeners are reached through
    // OnAction.
    objc_msgSend(AsButtonView(*this), Selector("performClick:"), static_cast<id>(nil));
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
