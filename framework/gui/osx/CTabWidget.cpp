/*
 * Puts other widgets' native views into the tabs of an NSTabView. CreateNativeControl must come
 * first, because AddTab reads the tab view and the page's handle when it is called and keeps no
 * list of pages itself. The two unnamed integers of AddTab are ignored.
 */
#include "framework/gui/osx/CTabWidget.h"

#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

CTabWidget::CTabWidget()
{
    SetSize(Core::C2DSize(200, 200));
    SetCanTakeFocus(true);
}

bool CTabWidget::CreateNativeControl(IWidget* parent)
{
    return CreateNativeView(
        parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSTabView"), "CTabWidget");
}

void CTabWidget::AddTab(IWidget* page, const char* label, int, int)
{
    const id tabs = GetViewOfKind(*this, "NSTabView");
    const id item = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSTabViewItem"), Selector("alloc")),
        Selector("initWithIdentifier:"), static_cast<id>(nil));
    const id text = CreateNSStringFromUTF8(label);
    objc_msgSend(item, Selector("setLabel:"), text);
    objc_msgSend(text, Selector("release"));
    const id view = page ? static_cast<id>(page->GetNativeHandle()) : nil;
    // Leaving the old superview drops that view's reference, so this one keeps the page's view
    // alive until the tab item holds it.
    objc_msgSend<id>(view, Selector("retain"));
    objc_msgSend(view, Selector("removeFromSuperview"));
    objc_msgSend(item, Selector("setView:"), view);
    objc_msgSend(view, Selector("release"));
    objc_msgSend(tabs, Selector("addTabViewItem:"), item);
    // The count is read after adding, so 1 means this is the first tab.
    if (tabs && objc_msgSend<int>(tabs, Selector("numberOfTabViewItems")) == 1)
        objc_msgSend(tabs, Selector("selectTabViewItem:"), item);
    if (page)
        page->SetPosition(Core::C2DPoint(0, 0));
    objc_msgSend(item, Selector("release"));
}

void CTabWidget::RemoveAllTabs()
{
    const id tabs = GetViewOfKind(*this, "NSTabView");
    // Takes the tab at index 0 until the count is 0; a missing tab view ends the loop at once.
    while (tabs && objc_msgSend<int>(tabs, Selector("numberOfTabViewItems")) > 0)
        objc_msgSend(tabs, Selector("removeTabViewItem:"), objc_msgSend<id>(tabs, Selector("tabViewItemAtIndex:"), 0));
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
