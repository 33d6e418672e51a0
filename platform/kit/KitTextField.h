#pragma once
// NSTextField: a text field's colours, border and selection.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSTextField. */
void RegisterTextField();

} // namespace Detail
} // namespace Kit
} // namespace Platform
