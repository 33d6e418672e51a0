/*
 * Registers the root class of the event handlers, giving each listed mouse, key and cursor event
 * the same Unhandled method, so a subclass adds methods just for the events it wants.
 */
#include "platform/kit/KitResponder.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

void RegisterResponder()
{
    const Class responder = DefineClass("NSResponder", nullptr, true);
    for (const char* name : {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:",
             "rightMouseDragged:", "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:", "keyDown:", "keyUp:",
             "flagsChanged:", "scrollWheel:", "mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
        AddMethod(responder, name, Unhandled);
    // Focus is opt-in: a subclass must override this to get it.
    AddMethod(responder, "acceptsFirstResponder", ReturnNo);
    AddMethod(responder, "becomeFirstResponder", ReturnYes);
    AddMethod(responder, "resignFirstResponder", ReturnYes);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
