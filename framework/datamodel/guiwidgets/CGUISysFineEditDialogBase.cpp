#include "framework/datamodel/guiwidgets/CGUISysFineEditDialogBase.h"

#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <algorithm>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysFineEditDialogBase::CGUISysFineEditDialogBase(Core::ICapture& value)
    : m_value(value)
    , m_keyWindowListener(this, &CGUISysFineEditDialogBase::OnKeyWindowChanged)
    , m_closeListener(this, &CGUISysFineEditDialogBase::CloseLater)
{
}

bool CGUISysFineEditDialogBase::CreateNativeWindowHook(Platform::ObjC::id parent)
{
    ForgetOpener();
    if (parent)
        m_opener = Platform::ObjC::objc_msgSend<Platform::ObjC::id>(parent, Platform::Kit::Selector("retain"));
    return CreateAsPanel(parent);
}

bool CGUISysFineEditDialogBase::OnCreate(const GUI::IWindowCreateEvent&)
{
    m_value.BeginCapture();
    m_editing = true;
    SetCloseOnEscape(true);
    RemoveListeners();
    SetTitle(GetEditTitle());
    GUI::IWidget* root = GetContentWidget();
    if (!root)
        return false;
    // The content fills the panel's inside, below its title bar.
    const Core::C2DSize content = BuildContent(*root);
    Platform::ObjC::objc_msgSend(GetWindow(), Platform::Kit::Selector("setContentSize:"),
        Platform::Kit::NSSize{float(content.cx), float(content.cy)});
    GetField().SelectAll();
    GetField().SetFocus(true);
    GetField().GetFocusEventProvider().AddListener(&m_closeListener);
    GetFocusEventProvider().AddListener(&m_keyWindowListener);
    GetFieldReturnEvent().AddListener(&m_closeListener);
    return true;
}

void CGUISysFineEditDialogBase::OnDestroy(const GUI::IEvent&)
{
    EndEdit();
}

void CGUISysFineEditDialogBase::ShowAt(const GUI::CLightWidget& widget, const Core::C2DPoint& point)
{
    Core::C2DPoint screen = point;
    GUI::LightWidgetToScreen(widget, screen);
    const Platform::Kit::NSRect display = GUI::GetMainScreenFrame();
    const Core::C2DSize size = GetSize();
    screen.x = std::max(0, std::min(screen.x, int(display.size.width) - size.cx));
    screen.y = std::max(0, std::min(screen.y, int(display.size.height) - size.cy));
    SetPosition(screen);
    BringToTop();
    SetVisible(true);
}

void CGUISysFineEditDialogBase::Close()
{
    DestroyNativeWindow();
    EndEdit();
}

void CGUISysFineEditDialogBase::DestroyNativeWindow()
{
    // The panel is detached from its opener, so nothing else gives the keys back to the control that opened it.
    const bool handBack = m_editing && HasFocus();
    CWindow::DestroyNativeWindow();
    if (handBack && m_opener && GUI::IsNativeWindowVisible(m_opener))
        GUI::MakeNativeWindowKey(m_opener);
    ForgetOpener();
}

void CGUISysFineEditDialogBase::Shutdown()
{
    RemoveListeners();
    // A dialog deleted while open would otherwise leave its edit begun.
    EndEdit();
    DestroyNativeWindow();
}

void CGUISysFineEditDialogBase::EndEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_value.EndCapture();
}

void CGUISysFineEditDialogBase::OnKeyWindowChanged()
{
    // Opening the panel passes the key around more than once (the field takes the focus while the panel is still
    // hidden, hiding it resigns the key, bringing it to the front takes it again): only a panel still without the
    // key once the event is handled has lost it to another window.
    if (!HasFocus())
        Later(&CGUISysFineEditDialogBase::CloseUnlessKey);
}

void CGUISysFineEditDialogBase::CloseLater()
{
    Later(&CGUISysFineEditDialogBase::Close);
}

void CGUISysFineEditDialogBase::Later(void (CGUISysFineEditDialogBase::*close)())
{
    // The key or focus event that asks for the close is still being delivered to the panel's views: closing now
    // would free them under the desktop's feet. A dialog closed or deleted first drops the call with its invoker.
    GetThreadInvoker().InvokeAsync(new Core::TCommand<CGUISysFineEditDialogBase>(this, close), true);
}

void CGUISysFineEditDialogBase::CloseUnlessKey()
{
    if (!HasFocus())
        Close();
}

void CGUISysFineEditDialogBase::ForgetOpener()
{
    if (m_opener)
        Platform::ObjC::objc_msgSend(m_opener, Platform::Kit::Selector("release"));
    m_opener = nullptr;
}

void CGUISysFineEditDialogBase::RemoveListeners()
{
    GetField().GetFocusEventProvider().RemoveListener(&m_closeListener);
    GetFocusEventProvider().RemoveListener(&m_keyWindowListener);
    GetFieldReturnEvent().RemoveListener(&m_closeListener);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
