#include "framework/datamodel/guiwidgets/CGUISysFineEditDialogBase.h"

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
    BuildContent(*root);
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

void CGUISysFineEditDialogBase::Close()
{
    DestroyNativeWindow();
    EndEdit();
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
    if (!HasFocus())
        CloseLater();
}

void CGUISysFineEditDialogBase::CloseLater()
{
    // The key or focus event that asks for the close is still being delivered to the panel's views: closing now
    // would free them under the desktop's feet. A dialog closed or deleted first drops the call with its invoker.
    GetThreadInvoker().InvokeAsync(
        new Core::TCommand<CGUISysFineEditDialogBase>(this, &CGUISysFineEditDialogBase::Close), true);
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
