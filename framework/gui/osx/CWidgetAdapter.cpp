/*
 * Makes widgets of kit views created elsewhere by switching each view's class at run time.
 * FromView finds or makes the adapter; Detach and OnNativeDealloc both restore the class and
 * forget the view, and the latter also deletes the adapter.
 */
#include "framework/gui/osx/CWidgetAdapter.h"

#include "framework/gui/CLockedObjectList.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

IWidget* CWidgetAdapter::FromView(id object)
{
    if (!object)
        return nullptr;
    if (CWidgetBase* widget = GetWidgetBase(object))
        return widget;
    return new CWidgetAdapter(object);
}

CWidgetAdapter::CWidgetAdapter(id object)
{
    Adopt(object);
    m_lastSize = GetSize();
    CLockedObjectList::GetAdapters().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    CLockedObjectList::GetAdapters().Remove(this);
}

void CWidgetAdapter::Adopt(id object)
{
    if (GetWidgetBase(object))
        return;
    const id view = AsNSView(object);
    if (view) {
        // Asked before the class switch, so the view's own class answers.
        SetCanTakeFocus(objc_msgSend<BOOL>(view, Selector("canBecomeKeyView")) == YES);
        // Kept as the native superclass, which Detach and OnNativeDealloc later restore.
        const Class previous = object_getClass(view);
        const Class cls = GetOrBuildNativeClass(previous, "GUIWidgetAdapter");
        ObjCSetClass(view, cls);
        SetView(view, previous);
        BindInvokerToCurrentThread();
    }
    AttachNativeNotifications();
    RegisterAdapterOfView(view, this);
}

void CWidgetAdapter::Detach()
{
    DetachNativeNotifications();
    const id view = GetView();
    if (AsNSView(view) && GetNativeSuperclass())
        ObjCSetClass(view, GetNativeSuperclass());
    RemoveAdapterOfView(view);
    ForgetView();
}

void CWidgetAdapter::OnNativeDealloc(Private::COSXNativeEvent& event)
{
    const id view = GetView();
    // The class is restored first, so the remaining deallocation runs as the view's own class.
    if (AsNSView(view) && GetNativeSuperclass())
        ObjCSetClass(view, GetNativeSuperclass());
    RemoveAdapterOfView(view);
    CWidgetBase::OnNativeDealloc(event);
    // Forgotten before the delete, so the destructor does not touch a dying view.
    ForgetView();
    delete this;
}

} // namespace GUI
} // namespace Morvik
