/*
 * Shows a native menu by way of a temporary pop-up button cell, which is clicked in code and then
 * released. Popup clears the stored index and blocks while the menu is open; a choice arrives
 * through OnItemSelected, whose stored index Popup then returns.
 */
#include "framework/gui/osx/CPopupMenu.h"

#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

CPopupMenu::CPopupMenu() : CMenuBase(""), m_selectedIndex(-1)
{
}

void CPopupMenu::OnItemSelected(int index)
{
    if (DataModel::Objects::IConstAction* action = ActionAt(index))
        action->Execute();
    // Stored also for an item without an action, so the caller of Popup still learns the choice.
    m_selectedIndex = index;
}

int CPopupMenu::Popup(IWidget* widget, const Core::C2DPoint& position)
{
    // When the menu is dismissed without a call to OnItemSelected, this -1 is what the caller
    // gets.
    m_selectedIndex = -1;
    const id view = widget ? AsNSView(static_cast<id>(widget->GetNativeHandle())) : nil;
    Core::C2DPoint point = position;
    if (GetNativeViewWindow(view))
        ScreenToViewPoint(view, point);
    const NSRect frame = FrameworkRectToNSInView(view, Core::C2DRectangle(point, Core::C2DSize(10, 10)));
    const id empty = CreateNSStringFromUTF8("");
    const id cell = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPopUpButtonCell"), Selector("alloc")),
        Selector("initTextCell:pullsDown:"), empty, static_cast<BOOL>(NO));
    objc_msgSend(empty, Selector("release"));
    objc_msgSend(cell, Selector("setAltersStateOfSelectedItem:"), static_cast<BOOL>(NO));
    objc_msgSend(cell, Selector("setAutoenablesItems:"), static_cast<BOOL>(NO));
    objc_msgSend(cell, Selector("setMenu:"), GetNativeMenu());
    objc_msgSend(cell, Selector("selectItemAtIndex:"), 0);
    objc_msgSend(cell, Selector("performClickWithFrame:inView:"), frame, view);
    objc_msgSend(cell, Selector("release"));
    return m_selectedIndex;
}

} // namespace GUI
} // namespace Morvik
