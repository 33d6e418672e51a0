#include "host/adapter/CMyRTASWindow.h"

#include "platform/kit/Kit.h"

namespace MorvikExt {
namespace RTASPlugin {

using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;

namespace {

const unsigned kBorderlessStyle = 0;

} // namespace

CMyRTASWindow::CMyRTASWindow() = default;

CMyRTASWindow::~CMyRTASWindow()
{
    DestroyNativeWindow();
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
