/*
 * Keeps one shared pointer to the current native layer and gives INativeLayer its base behaviour.
 * GetNativeLayer reads the pointer and SetNativeLayer replaces it, with null mapped to a static
 * instance of INativeLayer itself, so there is an object to call from the start. Because the
 * operations have bodies instead of being pure virtual, a derived layer inherits the neutral
 * answer for whatever it does not override. Some of those answers are null pointers, so callers
 * have to check them before use.
 */
#include "framework/gui/INativeLayer.h"

#include "framework/foundation/core/Precondition.h"
#include "framework/gui/IEvent.h"

#include <cstdlib>

namespace Morvik {
namespace GUI {

namespace {

// Stands for a native event where no native layer exists. There is no native
// event behind it: asking for one is a caller's bug.
class CNoNativeEvent : public virtual IEvent
{
public:
    [[noreturn]] INativeEvent& GetNativeEvent() const override
    {
        // A string literal is a non-null pointer, so its negation is false and the condition fails
        // on every call; the text only states the reason.
        MORVIK_PRECONDITION(!"an event without a native layer has no native event");
        // There is no INativeEvent a reference could bind to, and a noreturn function must not
        // return, so the process ends here even if the check above lets control pass.
        std::abort();
    }
};

INativeLayer g_noLayer;
// An address constant initialises the pointer before any dynamic initialisation runs, so a layer
// installed from another file's static initialiser is not overwritten afterwards.
INativeLayer* g_layer = &g_noLayer;

} // namespace

INativeLayer& GetNativeLayer()
{
    return *g_layer;
}

void SetNativeLayer(INativeLayer* layer)
{
    // The former layer is not deleted. Only the bare pointer is kept, so an installed layer must
    // stay alive until another layer or null replaces it.
    g_layer = layer ? layer : &g_noLayer;
}

NativeWindow INativeLayer::GetViewWindow(NativeView)
{
    return nullptr;
}
void INativeLayer::SetViewHidden(NativeView, bool)
{
}
void INativeLayer::SetViewEnabled(NativeView, bool)
{
}
bool INativeLayer::IsViewHiddenOrHasHiddenAncestor(NativeView)
{
    return false;
}
bool INativeLayer::IsViewOpaque(NativeView)
{
    return false;
}
void INativeLayer::MakeViewFirstResponder(NativeView)
{
}
void INativeLayer::ResignViewFirstResponder(NativeView)
{
}
bool INativeLayer::IsViewFirstResponder(NativeView)
{
    return false;
}
void INativeLayer::BringViewToFront(NativeView)
{
}
void INativeLayer::PlaceViewAbove(NativeView, NativeView)
{
}
bool INativeLayer::HitTestView(NativeView, const Core::C2DPoint&)
{
    return false;
}
void INativeLayer::OffsetView(NativeView, const Core::C2DPoint&)
{
}
void INativeLayer::PlaceView(NativeView, const Core::C2DPoint&)
{
}
Core::C2DPoint INativeLayer::GetViewPosition(NativeView)
{
    return Core::C2DPoint();
}
Core::C2DPoint INativeLayer::GetViewScreenPosition(NativeView)
{
    return Core::C2DPoint();
}
Core::C2DSize INativeLayer::GetViewSize(NativeView)
{
    return Core::C2DSize();
}
void INativeLayer::ResizeView(NativeView, const Core::C2DSize&)
{
}
void INativeLayer::RemoveViewFromSuperview(NativeView)
{
}
void INativeLayer::SetViewParent(NativeView, NativeView)
{
}
bool INativeLayer::IsContentView(NativeView)
{
    return false;
}
IWidget* INativeLayer::GetParentWidget(NativeView)
{
    return nullptr;
}
Containers::TIIterator<IWidget>* INativeLayer::CreateChildrenIterator(NativeView)
{
    // Null stands for no iterator at all, which differs from an iterator over no children: test
    // the result before iterating or deleting it.
    return nullptr;
}
// The caller's point keeps its coordinates here, whereas ScreenToView ignores its input and
// answers a default point, so the two do not undo each other in this base version.
void INativeLayer::ViewToScreen(NativeView, Core::C2DPoint&)
{
}
Core::C2DPoint INativeLayer::ScreenToView(NativeView, const Core::C2DPoint&)
{
    return Core::C2DPoint();
}
IWidget* INativeLayer::GetWidgetOfView(NativeView)
{
    return nullptr;
}
bool INativeLayer::IsWidgetWindowKey(const IWidget&)
{
    return false;
}

NativeWindow INativeLayer::GetParentWindow(NativeWindow)
{
    return nullptr;
}
bool INativeLayer::IsWindowKey(NativeWindow)
{
    return false;
}
void INativeLayer::MakeWindowKey(NativeWindow)
{
}
void INativeLayer::MakeWindowKeyAndOrderFront(NativeWindow)
{
}
void INativeLayer::OrderWindowFront(NativeWindow)
{
}
void INativeLayer::OrderWindowOut(NativeWindow)
{
}
void INativeLayer::ResignWindowKey(NativeWindow)
{
}
bool INativeLayer::IsWindowVisible(NativeWindow)
{
    return false;
}
void INativeLayer::SetWindowEnabled(NativeWindow, bool)
{
}
float INativeLayer::GetWindowAlpha(NativeWindow)
{
    return 0.0f;
}
void INativeLayer::SetWindowAlpha(NativeWindow, float)
{
}
void INativeLayer::SetWindowLevelKey(NativeWindow, int)
{
}
void INativeLayer::CloseWindow(NativeWindow)
{
}
void INativeLayer::SetWindowTitle(NativeWindow, const char*)
{
}
std::string INativeLayer::GetWindowTitle(NativeWindow)
{
    return std::string();
}
Core::C2DSize INativeLayer::GetWindowSize(NativeWindow)
{
    return Core::C2DSize();
}
void INativeLayer::SetWindowPosition(NativeWindow, const Core::C2DPoint&)
{
}
void INativeLayer::OffsetWindow(NativeWindow, const Core::C2DPoint&)
{
}
void INativeLayer::ResizeWindow(NativeWindow, const Core::C2DSize&)
{
}
Core::C2DPoint INativeLayer::GetWindowScreenPosition(NativeWindow)
{
    return Core::C2DPoint();
}
Core::C2DRectangle INativeLayer::GetWindowContentRect(NativeWindow)
{
    return Core::C2DRectangle();
}
IWindow* INativeLayer::GetWindowOfWindow(NativeWindow)
{
    return nullptr;
}

Graphics::CColor INativeLayer::GetSystemColor(int)
{
    return Graphics::CColor();
}
NativeCursorRef INativeLayer::GetCurrentCursor()
{
    return nullptr;
}
void INativeLayer::SetCurrentCursor(NativeCursorRef)
{
}
Core::C2DPoint INativeLayer::GetMouseLocation()
{
    return Core::C2DPoint();
}
void INativeLayer::RunAlert(const char*, const char*, int)
{
}
IEvent& INativeLayer::GetDummyEvent()
{
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // after the call and the caller must not delete it.
    static CNoNativeEvent event;
    return event;
}

} // namespace GUI
} // namespace Morvik
