/*
 * Presents the desktop as a single screen object whose frame is read from the desktop at each
 * call, so a changed size shows at once.
 */
#include "platform/kit/KitScreen.h"

#include "platform/desktop/Desktop.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// The screen is made once and never released, so callers see the same object each time; the array
// around it is new for every call and autoreleased.
id ScreenScreens(id, SEL)
{
    static id screen = AllocInit(objc_getClass("NSScreen"));
    const id array = AllocInit(objc_getClass("NSMutableArray"));
    objc_msgSend(array, S("addObject:"), screen);
    return Autorelease(array);
}

id ScreenMain(id cls, SEL)
{
    return objc_msgSend<id>(ScreenScreens(cls, nullptr), S("objectAtIndex:"), 0u);
}

NSRect ScreenFrame(id, SEL)
{
    const D::Size size = D::Desktop::Get().GetScreenSize();
    return NSRect{{0, 0}, {float(size.width), float(size.height)}};
}

} // namespace

void RegisterScreen()
{
    const Class screen = DefineClass("NSScreen", nullptr, true);
    AddClassMethod(screen, "screens", ScreenScreens);
    AddClassMethod(screen, "mainScreen", ScreenMain);
    AddMethod(screen, "frame", ScreenFrame);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
