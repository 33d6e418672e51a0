#pragma once

#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/gui/osx/IMenu.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace GUI {

// A menu over a kit menu whose chosen items come back as indices through an
// item target; action items follow their action's enabled state.
class CMenuBase : public virtual IMenu
{
public:
    // One action or sub-menu item.
    class CItemData
    {
    public:
        // The item at the index of the menu, for an action or a sub-menu.
        CItemData(CMenuBase& menu, int index, DataModel::Objects::IConstAction* action, bool actionOwned,
            IMenu* subMenu, bool subMenuOwned);
        // Deletes the owned sub-menu, then the owned action.
        ~CItemData();
        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;

        // Gives the native item the action's enabled state.
        void OnEnableChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> m_action;
        Core::TOwnership<IMenu> m_subMenu;
        Core::TCommand<CItemData> m_enableListener;
        int m_index;
        CMenuBase* m_menu;
    };

    // A menu with that title (UTF-8).
    explicit CMenuBase(const char* title);
    // Destroys the records, releases the kit menu and the target.
    ~CMenuBase() override;
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;

    const char* GetTitle() override;
    void AddItem(DataModel::Objects::IConstAction* action, bool owned) override;
    void AddTextItem(const char* text) override;
    void AddSeparator() override;
    void AddSubMenu(IMenu* subMenu, bool owned) override;
    void DeleteItems(bool recursive) override;
    void SetItemChecked(int index, bool checked) override;
    id GetNativeMenu() override { return m_menu; }
    // What choosing the item at the index does.
    virtual void OnItemSelected(int index) = 0;

protected:
    // The action of the item at the index, or null.
    DataModel::Objects::IConstAction* ActionAt(int index) const;

private:
    id m_menu;
    Core::TArgCommand<CMenuBase, int> m_selectionCommand;
    id m_itemTarget;
    std::vector<std::unique_ptr<CItemData>> m_items;
};

} // namespace GUI
} // namespace Morvik
