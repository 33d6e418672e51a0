#pragma once
// NSPopUpButton: a button that pops up its menu.
#include "platform/kit/KitButton.h"

namespace Platform {
namespace Kit {
namespace Detail {

// A pop-up button's state: its menu and the item it shows.
class CPopUpButtonData : public CButtonData
{
public:
    id menu = nil;
    int selected = -1;
    bool pullsDown = false;

    ~CPopUpButtonData() override;
};

// Registers NSPopUpButton.
void RegisterPopUpButton();

} // namespace Detail
} // namespace Kit
} // namespace Platform
