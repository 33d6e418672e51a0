#pragma once
// NSWindow and NSPanel: kit windows over desktop windows.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Whether the window's makeFirstResponder: is changing the desktop focus now.
extern thread_local bool t_kitFocusChange;

// Sends the responder resignFirstResponder, unless it is being sent it now; whether it resigned.
BOOL ResignFirstResponder(id responder);

// makeFirstResponder: of windows.
BOOL WindowMakeFirstResponder(id self, SEL, id responder);

// Registers NSWindow and NSPanel.
void RegisterWindow();

} // namespace Detail
} // namespace Kit
} // namespace Platform
