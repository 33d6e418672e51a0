#include "platform/kit/KitSupport.h"

namespace Platform {
namespace Kit {
namespace Detail {

void LoadAppKit()
{
    DefineClass("NSResponder", nullptr, true);
    DefineClass("NSView", "NSResponder", false);
    DefineClass("NSControl", "NSView", false);
    DefineClass("NSButton", "NSControl", false);
    DefineClass("NSPopUpButton", "NSButton", false);
    DefineClass("NSTextField", "NSControl", false);
    DefineClass("NSTabView", "NSView", false);
    DefineClass("NSScrollView", "NSView", false);
    DefineClass("NSClipView", "NSView", false);
    DefineClass("NSWindow", "NSResponder", false);
    DefineClass("NSPanel", "NSWindow", false);
    DefineClass("NSEvent", nullptr, true);
    DefineClass("NSCursor", nullptr, true);
    DefineClass("NSFont", nullptr, true);
    DefineClass("NSColor", nullptr, true);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
