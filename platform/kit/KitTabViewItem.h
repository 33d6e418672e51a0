#pragma once
// NSTabViewItem: a label and a view of a tab view.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSTabViewItem. */
void RegisterTabViewItem();

} // namespace Detail
} // namespace Kit
} // namespace Platform
