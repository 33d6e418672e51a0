#include "platform/carbonwindows/CarbonWindows.h"

#include "platform/kit/Kit.h"

#include <map>
#include <mutex>

namespace {

struct SBindings
{
    std::mutex lock;
    std::map<WindowRef, Platform::ObjC::id> windows;
};

SBindings& Bindings()
{
    static SBindings bindings;
    return bindings;
}

} // namespace

void HIBindCarbonWindow(WindowRef window, Platform::ObjC::id cocoaWindow)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    if (cocoaWindow)
        bindings.windows[window] = cocoaWindow;
    else
        bindings.windows.erase(window);
}

Platform::ObjC::id HICocoaWindowFromCarbonWindow(WindowRef window)
{
    Platform::ObjC::id found = nullptr;
    {
        SBindings& bindings = Bindings();
        std::lock_guard<std::mutex> guard(bindings.lock);
        const auto it = bindings.windows.find(window);
        if (it != bindings.windows.end())
            found = it->second;
    }
    if (found)
        Platform::ObjC::objc_msgSend<Platform::ObjC::id>(found, Platform::Kit::Selector("retain"));
    return found;
}
