#pragma once
// NSMenuItem: one item of a menu (title, action, state, sub-menu).
#include "platform/kit/KitCommon.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

// A menu item's state.
class CMenuItemData : public CKitData
{
public:
    std::string title;
    id target = nil;
    SEL action = nullptr;
    bool enabled = true;
    int state = 0;
    id submenu = nil;
    bool separator = false;
    ~CMenuItemData() override { Release(submenu); }
};

// The item's state, made on first use.
CMenuItemData& ItemData(id self);

// Registers NSMenuItem.
void RegisterMenuItem();

} // namespace Detail
} // namespace Kit
} // namespace Platform
