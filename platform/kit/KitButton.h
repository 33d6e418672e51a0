#pragma once
// NSButton: push buttons, switches and their clicks.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** mouseUp: of buttons: the click was taken in mouseDown:. */
void ButtonMouseUp(id, SEL, id);

/** Registers NSButton. */
void RegisterButton();

} // namespace Detail
} // namespace Kit
} // namespace Platform
