#include "host/adapter/CMyRTASWindow.h"

#include "framework/gui/osx/INativeEvent.h"
#include "platform/desktop/Event.h"
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/kit/Kit.h"

namespace MorvikExt {
namespace RTASPlugin {

using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;

namespace {

const unsigned kBorderlessStyle = 0;

// Whether the window's title is unreadable or the given one: such a window is not the host's.
bool IsUnreadableOrTitled(WindowRef window, CFStringRef title)
{
    CFStringRef read = nullptr;
    if (CopyWindowTitleAsCFString(window, &read) != noErr || !read)
        return true;
    const bool same = CFStringCompare(read, title, 0) == kCFCompareEqualTo;
    CFRelease(read);
    return same;
}

// The host's window for keys: the front non-floating window, or the next visible document window
// behind it, passing over this window's own; null when there is none.
WindowRef FindHostWindow(const char* ownTitle)
{
    CFStringRef title = CFStringCreateWithCString(kCFAllocatorDefault, ownTitle, kCFStringEncodingUTF8);
    WindowRef window = FrontNonFloatingWindow();
    while (IsValidWindowPtr(window) && IsUnreadableOrTitled(window, title))
        window = GetNextWindowOfClass(window, kDocumentWindowClass, true);
    CFRelease(title);
    return IsValidWindowPtr(window) ? window : nullptr;
}

} // namespace

CMyRTASWindow::CMyRTASWindow() = default;

CMyRTASWindow::~CMyRTASWindow()
{
    DestroyNativeWindow();
}

void CMyRTASWindow::OnKeyDown(Morvik::GUI::INativeEvent& event)
{
    const id ns = event.GetNSEvent();
    if (objc_msgSend<uint32_t>(ns, Selector("type")) != Platform::Desktop::kEventKeyDown) {
        CWindow::OnKeyDown(event);
        return;
    }
    // The host may hand a posted key back to this window: it is passed on once only.
    const double timestamp = objc_msgSend<double>(ns, Selector("timestamp"));
    if (timestamp == m_lastKeyTimestamp)
        return;
    m_lastKeyTimestamp = timestamp;
    WindowRef host = FindHostWindow(GetTitle());
    if (!host)
        return;
    ActivateWindow(host, true);
    const id app = Platform::ObjC::objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
    objc_msgSend(app, Selector("postEvent:atStart:"), ns, static_cast<Platform::ObjC::BOOL>(1));
}

bool CMyRTASWindow::CreateNativeWindowHook(id parent)
{
    SetTitle(kTitle);
    if (!CreateNativeWindow(parent, KitClass("NSWindow"), "CGUIWindow", kBorderlessStyle))
        return false;
    // The desktop orders a child window above its parent as soon as it is brought forward.
    if (IsVisible())
        objc_msgSend(GetWindow(), Selector("orderFront:"), static_cast<id>(nullptr));
    return true;
}

} // namespace RTASPlugin
} // namespace MorvikExt
