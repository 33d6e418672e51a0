#pragma once
// NSTabViewItem: a tab's label and the view it shows.
#include "platform/kit/KitCommon.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

// A tab view item's state: its label and its view (retained).
class CTabItemData : public CKitData
{
public:
    std::string label;
    id view = nil;

    ~CTabItemData() override { Release(view); }
};

// Registers NSTabViewItem.
void RegisterTabViewItem();

} // namespace Detail
} // namespace Kit
} // namespace Platform
