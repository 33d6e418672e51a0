#pragma once
// NSApplication: modal loops and the application's event queue.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Runs the window modally in the desktop's modal pump (made key and shown in
// front) till stopModal or stopModalWithCode:; answers the code, the stop
// answer, or the abort answer when the pump ended the run or there is none.
int RunModalSession(id window);

// Whether a modal pump is installed and serves runs of the window (else they answer from their scripts).
bool PumpServes(id window);

// Registers NSApplication.
void RegisterApplication();

} // namespace Detail
} // namespace Kit
} // namespace Platform
