#pragma once
// NSTabView: tab view items, the selected one's view shown.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSTabView. */
void RegisterTabView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
