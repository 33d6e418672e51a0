/*
 * Wraps an NSPopUpButton whose items are known by position. Items share one target; choosing one
 * makes the target look up its index in the button's menu and run m_selectionCommand, which leads
 * to OnItemSelected and the derived class's handler. The target learns its menu only in
 * CreateNativeControl, and AddItem adds nothing before that call has made the view.
 */
#include "framework/gui/osx/CDropDownListWidgetBase.h"

#include "framework/gui/osx/CMenuItemTarget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

// The target starts with a null menu because the button that supplies the menu does not exist yet.
CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_selectionCommand(this, &CDropDownListWidgetBase::OnItemSelected)
    , m_itemTarget(CMenuItemTarget::Create(&m_selectionCommand, nullptr))
{
    SetSize(Core::C2DSize(80, 25));
    SetCanTakeFocus(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    m_font.reset();
    objc_msgSend(m_itemTarget, Selector("release"));
}

bool CDropDownListWidgetBase::CreateNativeControl(IWidget* parent)
{
    const bool created = CreateNativeView(parent ? static_cast<id>(parent->GetNativeHandle()) : nil,
        KitClass("NSPopUpButton"), "CDropDownListWidgetBase");
    const id button = GetViewOfKind(*this, "NSPopUpButton");
    objc_msgSend(button, Selector("setPullsDown:"), static_cast<BOOL>(NO));
    objc_msgSend(button, Selector("setAutoenablesItems:"), static_cast<BOOL>(NO));
    if (m_font)
        objc_msgSend(button, Selector("setFont:"), Platform::Kit::FontObjectFor(m_font->GetNativeFont()));
    // The target drops choices while its menu is null, so without this line none would be
    // reported.
    CMenuItemTarget::SetMenu(m_itemTarget, objc_msgSend<id>(button, Selector("menu")));
    return created;
}

int CDropDownListWidgetBase::AddItem(const char* title)
{
    COSXAutoreleasePool pool;
    const id button = GetViewOfKind(*this, "NSPopUpButton");
    if (!button)
        return 0;
    const id text = CreateNSStringFromUTF8(title);
    // Read before the add, the count is the index a new title will get: 0 in an empty list, 3
    // after three items.
    const int position = objc_msgSend<int>(button, Selector("numberOfItems"));
    objc_msgSend(button, Selector("addItemWithTitle:"), text);
    const id item = objc_msgSend<id>(button, Selector("itemAtIndex:"), position);
    objc_msgSend(item, Selector("setTarget:"), m_itemTarget);
    objc_msgSend(item, Selector("setAction:"), GetMenuItemSelector());
    objc_msgSend(text, Selector("release"));
    return position;
}

int CDropDownListWidgetBase::GetItemCount()
{
    return objc_msgSend<int>(GetViewOfKind(*this, "NSPopUpButton"), Selector("numberOfItems"));
}

void CDropDownListWidgetBase::SetSelection(int position)
{
    objc_msgSend(GetViewOfKind(*this, "NSPopUpButton"), Selector("selectItemAtIndex:"), position);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    // The clone is kept so that CreateNativeControl can apply the font to a view made later.
    m_font.reset(font.Clone());
    objc_msgSend(GetViewOfKind(*this, "NSPopUpButton"), Selector("setFont:"),
        Platform::Kit::FontObjectFor(m_font->GetNativeFont()));
}

void CDropDownListWidgetBase::OnItemSelected(int position)
{
    // An item off the list (its view went or was made again while the menu
    // was open) is no choice: nothing is shown or told.
    if (position < 0 || position >= GetItemCount())
        return;
    const id button = GetViewOfKind(*this, "NSPopUpButton");
    // The pop-up button takes the number object as the index of the item to select; the next
    // message brings the shown title into line with it.
    objc_msgSend(button, Selector("setObjectValue:"),
        objc_msgSendClass<id>(KitClass("NSNumber"), Selector("numberWithInt:"), position));
    objc_msgSend(button, Selector("synchronizeTitleAndSelectedItem"));
    // Choosing the item already shown is reported too, since nothing here compares old and new
    // positions.
    GetEventsHandler().OnSelectionBegin();
    GetEventsHandler().OnSelectionChanged(position);
    GetEventsHandler().OnSelectionEnd(position);
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
