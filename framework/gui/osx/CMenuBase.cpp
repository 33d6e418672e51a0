/*
 * Builds an NSMenu and keeps m_items beside it: each adder appends one native item and one entry,
 * which is null for text items and separators. A choice arrives through the shared item target as
 * an index and goes to the derived class's OnItemSelected, which can get the action from ActionAt.
 * In the other direction, an action's enabled event reaches its record, which updates the native
 * item at the stored index.
 */
#include "framework/gui/osx/CMenuBase.h"

#include "framework/datamodel/IActionInfo.h"
#include "framework/gui/osx/CMenuItemTarget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/OSXGUIUtilities.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using DataModel::Objects::IConstAction;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

// Adds an item with the title (UTF-8) and action to the kit menu; answers it.
id AddNativeItem(id menu, const char* title, SEL action)
{
    const id text = CreateNSStringFromUTF8(title);
    const id empty = CreateNSStringFromUTF8("");
    const id item = objc_msgSend<id>(menu, Selector("addItemWithTitle:action:keyEquivalent:"), text, action, empty);
    objc_msgSend(text, Selector("release"));
    objc_msgSend(empty, Selector("release"));
    return item;
}

} // namespace

CMenuBase::CItemData::CItemData(
    CMenuBase& menu, int index, IConstAction* action, bool actionOwned, IMenu* subMenu, bool subMenuOwned)
    : m_action(action, actionOwned ? 1 : 0)
    , m_subMenu(subMenu, subMenuOwned ? 1 : 0)
    , m_enableListener(this, &CItemData::OnEnableChanged)
    , m_index(index)
    , m_menu(&menu)
{
}

CMenuBase::CItemData::~CItemData()
{
    m_subMenu.Set(nullptr, 0);
    m_action.Set(nullptr, 0);
}

void CMenuBase::CItemData::OnEnableChanged()
{
    // Found by position, so the record's index has to stay equal to the item's place in the menu.
    const id item = objc_msgSend<id>(m_menu->GetNativeMenu(), Selector("itemAtIndex:"), m_index);
    if (item && m_action.Get())
        objc_msgSend(item, Selector("setEnabled:"), static_cast<BOOL>(m_action.Get()->IsEnabled() ? YES : NO));
}

CMenuBase::CMenuBase(const char* title)
    : m_menu(nullptr)
    , m_selectionCommand(this, &CMenuBase::OnItemSelected)
    , m_itemTarget(CMenuItemTarget::Create(&m_selectionCommand, nullptr))
{
    COSXAutoreleasePool pool;
    m_menu = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSMenu"), Selector("alloc")), Selector("init"));
    // With automatic enabling on, the kit would decide the enabled state itself and override
    // setEnabled:.
    objc_msgSend(m_menu, Selector("setAutoenablesItems:"), static_cast<BOOL>(NO));
    CMenuItemTarget::SetMenu(m_itemTarget, m_menu);
    const id text = CreateNSStringFromUTF8(title);
    objc_msgSend(m_menu, Selector("setTitle:"), text);
    objc_msgSend(text, Selector("release"));
}

CMenuBase::~CMenuBase()
{
    // Unowned actions must still be alive here, since their listeners are removed; sub-menus the
    // menu does not own keep their items.
    DeleteItems(false);
    objc_msgSend(m_menu, Selector("release"));
    objc_msgSend(m_itemTarget, Selector("release"));
}

const char* CMenuBase::GetTitle()
{
    return objc_msgSend<const char*>(objc_msgSend<id>(m_menu, Selector("title")), Selector("UTF8String"));
}

void CMenuBase::AddItem(IConstAction* action, bool owned)
{
    COSXAutoreleasePool pool;
    const id item = AddNativeItem(m_menu, action->GetInfo().GetName(), GetMenuItemSelector());
    objc_msgSend(item, Selector("setTarget:"), m_itemTarget);
    // The size is read before the append, so it is the new entry's own slot: with two entries
    // present the record gets index 2.
    CItemData* record = new CItemData(*this, int(m_items.size()), action, owned, nullptr, false);
    action->EnabledChangedEvent().AddListener(&record->m_enableListener);
    m_items.emplace_back(record);
    const id last = objc_msgSend<id>(m_menu, Selector("itemAtIndex:"), int(m_items.size()) - 1);
    objc_msgSend(last, Selector("setEnabled:"), static_cast<BOOL>(action->IsEnabled() ? YES : NO));
}

void CMenuBase::AddTextItem(const char* text)
{
    COSXAutoreleasePool pool;
    const id item = AddNativeItem(m_menu, text, GetMenuItemSelector());
    // Choosing a text item still reports its index, though ActionAt answers null for it.
    objc_msgSend(item, Selector("setTarget:"), m_itemTarget);
    m_items.emplace_back(nullptr);
}

void CMenuBase::AddSeparator()
{
    objc_msgSend(
        m_menu, Selector("addItem:"), objc_msgSendClass<id>(KitClass("NSMenuItem"), Selector("separatorItem")));
    // The null entry holds the separator's place: after action, separator, action, the second
    // action is at 2 in both lists.
    m_items.emplace_back(nullptr);
}

void CMenuBase::AddSubMenu(IMenu* subMenu, bool owned)
{
    COSXAutoreleasePool pool;
    // The action is null because this item opens the sub-menu and is not reported as a choice.
    const id item = AddNativeItem(m_menu, subMenu->GetTitle(), nullptr);
    objc_msgSend(m_menu, Selector("setSubmenu:forItem:"), subMenu->GetNativeMenu(), item);
    m_items.emplace_back(new CItemData(*this, int(m_items.size()), nullptr, false, subMenu, owned));
}

void CMenuBase::DeleteItems(bool recursive)
{
    for (std::unique_ptr<CItemData>& record : m_items) {
        if (!record)
            continue;
        if (recursive && record->m_subMenu.Get())
            record->m_subMenu.Get()->DeleteItems(true);
        // Must precede the reset, which destroys the listener along with the record and deletes an
        // owned action.
        if (IConstAction* action = record->m_action.Get())
            action->EnabledChangedEvent().RemoveListener(&record->m_enableListener);
        record.reset();
    }
    m_items.clear();
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    if (const id item = objc_msgSend<id>(m_menu, Selector("itemAtIndex:"), index))
        objc_msgSend(item, Selector("setState:"), checked ? 1 : 0);
}

IConstAction* CMenuBase::ActionAt(int index) const
{
    // Cast to unsigned, -1 becomes a huge value, so one comparison rejects negative and too large
    // indices.
    if (static_cast<unsigned>(index) >= m_items.size() || !m_items[size_t(index)])
        return nullptr;
    return m_items[size_t(index)]->m_action.Get();
}

} // namespace GUI
} // namespace Morvik
