#pragma once
// Pieces of the kit's own dialogs (message boxes, file panels): a titled
// window of a desktop kind, labels, buttons and text fields placed by their
// top-left corner in the content, and the target their buttons report to.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitPainter.h"
#include "platform/nativegraphics/NativeFont.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

// A new titled window of the kind (retained for the caller, not released when closed), centred over the key
// window and kept on the screen.
id NewDialogWindow(const std::string& title, double width, double height, int kind);

// A view of the class added to the window's content at the place (the content keeps it).
id AddDialogView(id window, const char* cls, const CBox& place);

// A label of one or more lines.
id AddLabel(id window, const CBox& place, const std::string& text, NativeFontRef font);

// A push button whose click stops the window's modal run with the code; its
// key equivalent ("\r", "\x1b" or "") lets Return or Escape click it.
id AddStopButton(id window, const CBox& place, const std::string& title, int code, const char* key);

// A push button that sends the action to the target.
id AddActionButton(id window, const CBox& place, const std::string& title, id target, SEL action);

// The width a push button needs for its title.
double ButtonWidth(const std::string& title);

} // namespace Detail
} // namespace Kit
} // namespace Platform
