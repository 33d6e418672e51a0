/*
 * Building blocks for modal dialogs: a panel is made first, then labels and buttons are placed in
 * its content view. A stop button carries its result code as its tag; a click sends it to one
 * shared target, which ends the modal run with that code. The code that runs the window modally
 * receives it as the answer.
 */
#include "platform/kit/KitDialogParts.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// Ends the modal run with the button's tag.
void StopWithTag(id, SEL, id sender)
{
    const id app = objc_msgSendClass<id>(objc_getClass("NSApplication"), S("sharedApplication"));
    objc_msgSend(app, S("stopModalWithCode:"), objc_msgSend<int>(sender, S("tag")));
}

// One target serves every stop button. Controls do not retain their targets, so it is made once,
// on first use, and never released.
id StopTarget()
{
    static const id target = [] {
        const Class cls = DefineClass("KitDialogStopTarget", nullptr, false);
        AddMethod(cls, "stopWithTag:", StopWithTag);
        return AllocInit(cls);
    }();
    return target;
}

} // namespace

id NewDialogWindow(const std::string& title, double width, double height, int kind)
{
    const NSRect content{{0, 0}, {float(width), float(height)}};
    const id window = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSPanel"), S("alloc")),
        S("initWithContentRect:styleMask:backing:defer:"), content, 1u, 2u, static_cast<BOOL>(YES));
    // Closing the panel must not release it, because the caller owns the reference from alloc and
    // gives it up itself.
    objc_msgSend(window, S("setReleasedWhenClosed:"), static_cast<BOOL>(NO));
    SendString(window, "setTitle:", title);
    D::Window* desktop = DesktopWindowOf(window);
    desktop->SetKind(D::WindowKind(kind));
    desktop->CentreOverOwner();
    return window;
}

id AddDialogView(id window, const char* cls, const CBox& place)
{
    const id content = objc_msgSend<id>(window, S("contentView"));
    const id view = objc_msgSend<id>(
        objc_msgSendClass<id>(objc_getClass(cls), S("alloc")), S("initWithFrame:"), FrameOfBox(content, place));
    objc_msgSend(content, S("addSubview:"), view);
    // The content view now holds the view, so the answer is borrowed and lasts as long as it stays
    // in the window. Callers must not release it.
    Release(view);
    return view;
}

id AddLabel(id window, const CBox& place, const std::string& text, NativeFontRef font)
{
    const id label = AddDialogView(window, "NSTextField", place);
    objc_msgSend(label, S("setEditable:"), static_cast<BOOL>(NO));
    objc_msgSend(label, S("setBordered:"), static_cast<BOOL>(NO));
    objc_msgSend(label, S("setDrawsBackground:"), static_cast<BOOL>(NO));
    SendString(label, "setStringValue:", text);
    // A null font leaves the field with its own default.
    if (font)
        objc_msgSend(label, S("setFont:"), FontObjectFor(font));
    return label;
}

id AddActionButton(id window, const CBox& place, const std::string& title, id target, SEL action)
{
    const id button = AddDialogView(window, "NSButton", place);
    SendString(button, "setTitle:", title);
    objc_msgSend(button, S("setTarget:"), target);
    objc_msgSend(button, S("setAction:"), action);
    return button;
}

id AddStopButton(id window, const CBox& place, const std::string& title, int code, const char* key)
{
    const id button = AddActionButton(window, place, title, StopTarget(), S("stopWithTag:"));
    objc_msgSend(button, S("setTag:"), code);
    objc_msgSend(button, S("setKeyEquivalent:"), ConstantString(key));
    // The button for the Return key also becomes the window's default. Asking for its cell creates
    // it, and IsDefaultButton later compares that same cell to choose the default colours.
    if (std::string(key) == "\r")
        objc_msgSend(window, S("setDefaultButtonCell:"), objc_msgSend<id>(button, S("cell")));
    return button;
}

double ButtonWidth(const std::string& title)
{
    // Leaves 28 pixels around the text, but at least 80 in all: a text 40.3 wide needs 41 + 28 =
    // 69 and gets 80, while one 60.2 wide gets 61 + 28 = 89.
    return std::max(80.0, std::ceil(CKitPainter::TextWidth(Style::DefaultFont(), title)) + 28);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
