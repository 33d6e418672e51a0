#pragma once
// NSApplication: modal loops and the application's event queue.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/**
 * Runs the window modally in the desktop's modal pump (made key and shown in
 * front) till stopModal or stopModalWithCode:; answers the code, the stop
 * answer, or the abort answer when the pump ended the run or there is none.
 */
int RunModalSession(id window);

/** Registers NSApplication. */
void RegisterApplication();

} // namespace Detail
} // namespace Kit
} // namespace Platform
