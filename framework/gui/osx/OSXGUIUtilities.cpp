/*
 * Wraps AppKit calls for windows, views, cursors, colours, strings and alerts as plain functions
 * on opaque ids. Window and view operations narrow the id with AsNSWindow or AsNSView, and a nil
 * result either ends the operation or turns its messages into no-ops. Positions go through the
 * conversions of OSXCoordinates, since framework coordinates grow downwards from the top left
 * while the kit's screen and window coordinates grow upwards. Framework objects are found from kit
 * objects through an instance variable or, for adopted views, through the locked adapter registry,
 * which is the shared mutable state here. Functions named Create return a reference the caller
 * must release.
 */
#include "framework/gui/osx/OSXGUIUtilities.h"

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <algorithm>
#include <unordered_map>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

const char* const kWindowBaseMember = "m_GUIWindowBaseMember";
const char* const kWidgetBaseMember = "m_GUIWidgetBaseMember";

// The adopted views and their adapters; made when the image loads.
struct CAdapterRegistry
{
    // Held around lookups, insertions and removals of the map. It guards the map itself, not the
    // lifetime of the adapters found in it.
    System::CCriticalSection lock;
    // Keys and values are plain pointers: an entry retains no view and owns no adapter. It has to
    // be removed before the view goes away, or a later view at the same address would find the old
    // adapter.
    std::unordered_map<id, CWidgetAdapter*> adapters;
};

CAdapterRegistry g_adapterRegistry;

id Send(id object, const char* selector)
{
    return objc_msgSend<id>(object, Selector(selector));
}

// Separate from Send because the template argument fixes how the reply is read: a BOOL answer must
// not be taken as an object pointer.
BOOL Ask(id object, const char* selector)
{
    return objc_msgSend<BOOL>(object, Selector(selector));
}

// Distance from the first to the last pixel row of a given height, never negative: 200 gives 199,
// and both 1 and 0 give 0.
float FlipHeight(float height)
{
    return std::max(height - 1.0f, 0.0f);
}

// Returns a string the caller owns through alloc. Null text takes the plain init path, because
// initWithUTF8String: does not accept a null pointer.
id NewTextString(const char* text)
{
    const id string = objc_msgSendClass<id>(KitClass("NSString"), Selector("alloc"));
    return text ? objc_msgSend<id>(string, Selector("initWithUTF8String:"), text)
                : objc_msgSend<id>(string, Selector("init"));
}

} // namespace

// Takes the first entry of screens, not the kit's mainScreen. The first one has its corner at the
// origin of the kit's screen coordinates, so it is the fixed reference for flipping y; mainScreen
// follows the key window and would change.
id GetMainScreen()
{
    return objc_msgSend<id>(
        Send(reinterpret_cast<id>(KitClass("NSScreen")), "screens"), Selector("objectAtIndex:"), 0u);
}

NSRect GetMainScreenFrame()
{
    return GetFrameOf(GetMainScreen());
}

// mouseLocation answers in the kit's screen coordinates, which grow upwards, so the point is
// converted against the same first screen as the window functions use.
Core::C2DPoint GetNativeMousePosition()
{
    const NSPoint location = objc_msgSendClass<NSPoint>(KitClass("NSEvent"), Selector("mouseLocation"));
    return NSPointToScreenPoint(GetMainScreen(), location);
}

// Kinds without a case, such as 0 or 3, keep the arrow. A negative kind becomes a large unsigned
// number and lands there too. The result belongs to the kit; use CreateNativeSystemCursor when a
// reference must be held.
id GetNativeSystemCursor(int kind)
{
    const char* name = "arrowCursor";
    switch (static_cast<unsigned>(kind)) {
    case 1: name = "pointingHandCursor"; break;
    case 2: name = "crosshairCursor"; break;
    case 4: name = "resizeUpCursor"; break;
    case 5:
    case 6: name = "resizeLeftRightCursor"; break;
    case 7: name = "resizeUpDownCursor"; break;
    case 10: name = "operationNotAllowedCursor"; break;
    case 12: name = "IBeamCursor"; break;
    case 13: name = "openHandCursor"; break;
    default: break;
    }
    return objc_msgSendClass<id>(KitClass("NSCursor"), Selector(name));
}

id CreateNativeSystemCursor(int kind)
{
    return objc_msgSend<id>(GetNativeSystemCursor(kind), Selector("retain"));
}

id GetCurrentNativeCursor()
{
    return objc_msgSendClass<id>(KitClass("NSCursor"), Selector("currentCursor"));
}

void SetNativeCursor(id cursor)
{
    const id native = AsNSCursor(cursor);
    // Setting the cursor that is already current is skipped. An id that is not a cursor was turned
    // into nil by the cast, and the set message to nil does nothing.
    if (native != GetCurrentNativeCursor())
        objc_msgSend(native, Selector("set"));
}

namespace {

// A system colour of the kit as red, green and blue.
Graphics::CColor ReadSystemColor(const char* selector)
{
    // The colour objects made on the way are autoreleased. The result is a plain value computed
    // before the pool drains, so nothing of the pool outlives it.
    COSXAutoreleasePool pool;
    return NSColorToRGB(objc_msgSendClass<id>(KitClass("NSColor"), Selector(selector)));
}

} // namespace

Graphics::CColor GetNativeSystemColor(int kind)
{
    // The kit's text colours stay for the process; every text widget asks for both.
    static const Graphics::CColor text = ReadSystemColor("textColor");
    // Both statics are filled on the first call whatever kind is asked for, so a later change of
    // the system colours does not show up here.
    static const Graphics::CColor background = ReadSystemColor("textBackgroundColor");
    if (kind == 0)
        return text;
    if (kind == 1 || kind == 2)
        return background;
    return Graphics::CColor();
}

// Colours in pattern, grey or catalogue form may have no red, green and blue components, and
// asking them raises an exception. The colour is therefore converted first, to the calibrated
// space and, if that fails, to the device space; when neither works the default colour is
// returned. Alpha is not read.
Graphics::CColor NSColorToRGB(id color)
{
    COSXAutoreleasePool pool;
    static const SEL usingSpace = Selector("colorUsingColorSpaceName:");
    id rgb = objc_msgSend<id>(color, usingSpace, Platform::Kit::ConstantString("NSCalibratedRGBColorSpace"));
    if (!rgb)
        rgb = objc_msgSend<id>(color, usingSpace, Platform::Kit::ConstantString("NSDeviceRGBColorSpace"));
    if (!rgb)
        return Graphics::CColor();
    // The cast to int cuts the fraction off: a component of 0.5 gives 127.5 and is stored as 127.
    const auto component
        = [rgb](const char* selector) { return uint8_t(int(objc_msgSend<float>(rgb, Selector(selector)) * 255.0f)); };
    return Graphics::CColor(component("redComponent"), component("greenComponent"), component("blueComponent"));
}

id CreateNSColorFromRGB(const Graphics::CColor* color)
{
    if (!color)
        return nil;
    const float scale = 0.003921569f;
    const id made = objc_msgSendClass<id>(KitClass("NSColor"), Selector("colorWithCalibratedRed:green:blue:alpha:"),
        color->r * scale, color->g * scale, color->b * scale, 1.0f);
    // The factory method returns an autoreleased object, so this retain is what makes it the
    // caller's. A component of 51 became about 0.2, and alpha is fixed at 1.
    return objc_msgSend<id>(made, Selector("retain"));
}

id CreateNSStringFromUTF8(const char* text)
{
    return NewTextString(text ? text : "");
}

// Blocks in runModal until the user dismisses the alert. The owner is ignored, so the box is not
// attached to a window. The title becomes the alert's prominent message and the text the smaller
// informative part. Each string is released right after it is handed over, as the alert keeps what
// it needs.
void ShowNativeMessageBox(id, const char* text, const char* title, int style)
{
    COSXAutoreleasePool pool;
    const id alert = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSAlert"), Selector("alloc")), Selector("init"));
    const id informative = NewTextString(text);
    objc_msgSend(alert, Selector("setInformativeText:"), informative);
    objc_msgSend(informative, Selector("release"));
    const id message = NewTextString(title);
    objc_msgSend(alert, Selector("setMessageText:"), message);
    objc_msgSend(message, Selector("release"));
    objc_msgSend(alert, Selector("setAlertStyle:"), style);
    objc_msgSend<int>(alert, Selector("runModal"));
    objc_msgSend(alert, Selector("release"));
}

void ShowNativeErrorMessageBox(id owner, const char* text, const char* title)
{
    ShowNativeMessageBox(owner, text, title, 2);
}

void ShowNativeWarningMessageBox(id owner, const char* text, const char* title)
{
    ShowNativeMessageBox(owner, text, title, 0);
}

void ShowNativeInformationMessageBox(id owner, const char* text, const char* title)
{
    ShowNativeMessageBox(owner, text, title, 1);
}

// Reads the instance variable by name. For nil, or an object whose class lacks the variable, base
// stays null and so does the answer.
CWindowBase* GetWindowBase(id window)
{
    void* base = nullptr;
    object_getInstanceVariable(window, kWindowBaseMember, &base);
    return static_cast<CWindowBase*>(base);
}

// Stores a bare pointer without ownership. Whoever destroys the base has to write null here first
// if the window lives on, or GetWindowBase would return a dangling pointer.
void SetWindowBase(id window, CWindowBase* base)
{
    if (window)
        object_setInstanceVariable(window, kWindowBaseMember, base);
}

// The instance variable comes first, which serves views whose class carries it and avoids the
// lock. Views without it, or with a null in it, are looked up in the adapter registry.
CWidgetBase* GetWidgetBase(id view)
{
    void* base = nullptr;
    object_getInstanceVariable(view, kWidgetBaseMember, &base);
    if (base)
        return static_cast<CWidgetBase*>(base);
    return FindAdapterOfView(view);
}

// The parameter type matters: the pointer passes through void* and GetWidgetBase casts it back to
// CWidgetBase*, so it must be stored as exactly that type and not as a derived class.
void SetWidgetBase(id view, CWidgetBase* base)
{
    if (view)
        object_setInstanceVariable(view, kWidgetBaseMember, base);
}

CWidgetAdapter* FindAdapterOfView(id view)
{
    Core::CAutoLock hold(&g_adapterRegistry.lock);
    const auto found = g_adapterRegistry.adapters.find(view);
    return found == g_adapterRegistry.adapters.end() ? nullptr : found->second;
}

void RegisterAdapterOfView(id view, CWidgetAdapter* adapter)
{
    Core::CAutoLock hold(&g_adapterRegistry.lock);
    g_adapterRegistry.adapters.reserve(g_adapterRegistry.adapters.size() + 1);
    // emplace leaves an existing entry alone. Registering a second adapter for a view has no
    // effect until RemoveAdapterOfView has taken out the first.
    g_adapterRegistry.adapters.emplace(view, adapter);
}

void RemoveAdapterOfView(id view)
{
    Core::CAutoLock hold(&g_adapterRegistry.lock);
    g_adapterRegistry.adapters.erase(view);
}

bool IsNativeWindowKey(id window)
{
    return Ask(AsNSWindow(window), "isKeyWindow") == YES;
}

id GetNativeParentWindow(id window)
{
    return Send(AsNSWindow(window), "parentWindow");
}

bool IsNativeWindowVisible(id window)
{
    return Ask(AsNSWindow(window), "isVisible") == YES;
}

// Compares the alpha exactly, so 0.99 already counts as not opaque. The kit's own isOpaque flag of
// the window is not consulted.
bool IsNativeWindowOpaque(id window)
{
    return GetNativeWindowAlpha(window) == 1.0f;
}

void SetNativeWindowTitle(id window, const char* title)
{
    COSXAutoreleasePool pool;
    const id text = CreateNSStringFromUTF8(title);
    objc_msgSend(AsNSWindow(window), Selector("setTitle:"), text);
    objc_msgSend(text, Selector("release"));
}

// UTF8String points into storage tied to the title string, so the text is assigned to title while
// the pool is still open.
void GetNativeWindowTitle(id window, Core::CCharString& title)
{
    COSXAutoreleasePool pool;
    title = objc_msgSend<const char*>(Send(AsNSWindow(window), "title"), Selector("UTF8String"));
}

void SetNativeWindowAlpha(id window, float alpha)
{
    objc_msgSend(AsNSWindow(window), Selector("setAlphaValue:"), alpha);
}

float GetNativeWindowAlpha(id window)
{
    return objc_msgSend<float>(AsNSWindow(window), Selector("alphaValue"));
}

void SetNativeWindowEnabled(id, bool)
{
}

void MakeNativeWindowKey(id window)
{
    objc_msgSend(AsNSWindow(window), Selector("makeKeyWindow"));
}

void BringNativeWindowToFront(id window)
{
    objc_msgSend(AsNSWindow(window), Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
}

// The level stays raised afterwards, and the window also becomes key through
// BringNativeWindowToFront.
void RaiseNativeWindowToTop(id window)
{
    // The screen-saver level of the window-level keys.
    const int kScreenSaverLevel = 1000;
    objc_msgSend(AsNSWindow(window), Selector("setLevel:"), kScreenSaverLevel);
    BringNativeWindowToFront(window);
}

// Showing uses orderFront:, which leaves the key window as it is; use BringNativeWindowToFront to
// show and activate in one go.
void ShowNativeWindow(id window, bool show)
{
    objc_msgSend(AsNSWindow(window), Selector(show ? "orderFront:" : "orderOut:"), static_cast<id>(nil));
}

// Leaves the parent's list of child windows before closing, so the parent holds no closed child.
// The window may be released by close, so it must not be used after that message.
void CloseNativeWindow(id window)
{
    COSXAutoreleasePool pool;
    const id native = AsNSWindow(window);
    if (const id parent = Send(native, "parentWindow"))
        objc_msgSend(parent, Selector("removeChildWindow:"), native);
    objc_msgSend(native, Selector("close"));
}

Core::C2DSize GetNativeWindowSize(id window)
{
    const NSRect frame = GetFrameOf(AsNSWindow(window));
    return Core::C2DSize(Near(frame.size.width), Near(frame.size.height));
}

void SetNativeWindowSize(id window, const Core::C2DSize& size)
{
    const id native = AsNSWindow(window);
    if (!native)
        return;
    const NSRect f = GetFrameOf(native);
    // Keeps the top edge in place, since the kit's origin is the bottom left corner. With origin y
    // 100 and height 200, a new height of 300 gives 100 + 199 - 299 = 0, and the top stays at 300.
    const float y = f.origin.y + FlipHeight(f.size.height) - float(std::max(size.cy - 1, 0));
    objc_msgSend(native, Selector("setFrame:display:"), NSRect{{f.origin.x, y}, {float(size.cx), float(size.cy)}},
        static_cast<BOOL>(YES));
}

void OffsetNativeWindow(id window, const Core::C2DPoint& offset)
{
    const id native = AsNSWindow(window);
    if (!native)
        return;
    const NSRect f = GetFrameOf(native);
    // A positive framework y means down, which is a smaller y for the kit: origin (100, 500) moved
    // by (10, 20) becomes (110, 480).
    objc_msgSend(native, Selector("setFrameOrigin:"), NSPoint{f.origin.x + offset.x, f.origin.y - offset.y});
}

// Keeps the current size and converts the whole rectangle, because the kit's origin is the bottom
// left corner and depends on the height as well as on the position.
void MoveNativeWindowTo(id window, const Core::C2DPoint& position)
{
    const id native = AsNSWindow(window);
    if (!native)
        return;
    const NSRect r
        = FrameworkRectToNSInContainer(GetMainScreen(), Core::C2DRectangle(position, GetNativeWindowSize(native)));
    objc_msgSend(native, Selector("setFrame:display:"), r, static_cast<BOOL>(YES));
}

// The position is the content's bottom left corner in the kit's screen coordinates; unlike
// GetNativeWindowPosition it is not converted to framework coordinates. The size is that of the
// frame without title bar and borders.
Core::C2DRectangle GetNativeWindowClientRect(id window)
{
    const id native = AsNSWindow(window);
    if (!native)
        return Core::C2DRectangle();
    const NSRect c = objc_msgSend<NSRect>(native, Selector("contentRectForFrameRect:"), GetFrameOf(native));
    return Core::C2DRectangle(Trunc(c.origin.x), Trunc(c.origin.y), Near(c.size.width), Near(c.size.height));
}

Core::C2DSize GetNativeWindowClientSize(id window)
{
    const Core::C2DRectangle r = GetNativeWindowClientRect(window);
    return Core::C2DSize(r.cx, r.cy);
}

// Works in steps: framework window point to kit window point, then to the kit's screen, then back
// to framework coordinates. The point is changed in place and stays as it was when the id is not a
// window.
void WindowToScreenPoint(id window, Core::C2DPoint& point)
{
    const id native = AsNSWindow(window);
    if (!native)
        return;
    const NSPoint inWindow = FrameworkPointToNSInWindow(native, point);
    const NSPoint onScreen = objc_msgSend<NSPoint>(native, Selector("convertBaseToScreen:"), inWindow);
    point = NSPointToScreenPoint(GetMainScreen(), onScreen);
}

void ScreenToWindowPoint(id window, Core::C2DPoint& point)
{
    const id native = AsNSWindow(window);
    if (!native)
        return;
    const NSPoint onScreen = FrameworkPointToNSOnScreen(GetMainScreen(), point);
    const NSPoint inWindow = objc_msgSend<NSPoint>(native, Selector("convertScreenToBase:"), onScreen);
    point = NSPointToWindowPoint(native, inWindow);
}

Core::C2DPoint GetNativeWindowPosition(id window)
{
    Core::C2DPoint point;
    WindowToScreenPoint(window, point);
    return point;
}

id GetNativeViewWindow(id view)
{
    return Send(AsNSView(view), "window");
}

// The nil test is needed: for nil both sides of the comparison would be nil and so equal.
bool IsNativeViewContent(id view)
{
    const id native = AsNSView(view);
    return native && Send(Send(native, "window"), "contentView") == native;
}

// A content view does have a superview in the kit, the window's private frame view. It is hidden
// from callers, for whom the content view is the top of the tree.
id GetNativeViewParent(id view)
{
    return IsNativeViewContent(view) ? nil : Send(AsNSView(view), "superview");
}

// Being first responder is not enough, as each window has its own; the window must also be key.
bool IsNativeViewFocused(id view)
{
    const id native = AsNSView(view);
    const id window = Send(native, "window");
    return native && Send(window, "firstResponder") == native && Ask(window, "isKeyWindow") == YES;
}

void SetNativeViewFocus(id view)
{
    const id native = AsNSView(view);
    // A view outside a window cannot take the focus and is skipped. The answer of
    // makeFirstResponder: is not looked at, so the window becomes key even if the old responder
    // refuses to give way.
    if (const id window = Send(native, "window")) {
        objc_msgSend<BOOL>(window, Selector("makeFirstResponder:"), native);
        objc_msgSend(window, Selector("makeKeyWindow"));
    }
}

bool IsNativeViewOpaque(id view)
{
    return Ask(AsNSView(view), "isOpaque") == YES;
}

bool IsNativeViewShown(id view)
{
    const id native = AsNSView(view);
    // Without the test for nil, a message to nil would answer NO and a missing view would count as
    // shown.
    return native && Ask(native, "isHiddenOrHasHiddenAncestor") == NO;
}

void SetNativeViewVisible(id view, bool visible)
{
    objc_msgSend(AsNSView(view), Selector("setHidden:"), static_cast<BOOL>(visible ? NO : YES));
}

void SetNativeViewEnabled(id view, bool enabled)
{
    static const SEL setEnabled = Selector("setEnabled:");
    const id native = AsNSView(view);
    // setEnabled: belongs to controls, not to plain views, and sending it to a view that lacks it
    // would raise an exception.
    if (objc_msgSend<BOOL>(native, Selector("respondsToSelector:"), setEnabled))
        objc_msgSend(native, setEnabled, static_cast<BOOL>(enabled ? YES : NO));
}

void InvalidateNativeView(id view)
{
    objc_msgSend(AsNSView(view), Selector("setNeedsDisplay:"), static_cast<BOOL>(YES));
}

void InvalidateNativeViewRect(id view, const Core::C2DRectangle& rectangle)
{
    const id native = AsNSView(view);
    objc_msgSend(native, Selector("setNeedsDisplayInRect:"), FrameworkRectToNSInView(native, rectangle));
}

// Also true when a subview is hit, since hitTest: answers the deepest view under the point. A
// hidden view answers nil and so false.
bool NativeViewHitTest(id view, const Core::C2DPoint& point)
{
    const id native = AsNSView(view);
    if (!native)
        return false;
    // hitTest: takes a point of the superview: convert the view's own point first.
    const id superview = Send(native, "superview");
    const NSPoint own = FrameworkPointToNSInView(native, point);
    const NSPoint inSuperview
        = superview ? objc_msgSend<NSPoint>(native, Selector("convertPoint:toView:"), own, superview) : own;
    return objc_msgSend<id>(native, Selector("hitTest:"), inSuperview) != nil;
}

namespace {

// Takes the view out and puts it back into its superview above other (all siblings for nil).
void Reinsert(id view, id other)
{
    const id native = AsNSView(view);
    const id parent = Send(native, "superview");
    if (!native || !parent)
        return;
    // Removal drops the superview's reference, which may be the last one. The extra reference
    // keeps the view alive until it is added again. The parent was read earlier because removal
    // clears it.
    objc_msgSend<id>(native, Selector("retain"));
    objc_msgSend(native, Selector("removeFromSuperview"));
    objc_msgSend(parent, Selector("addSubview:positioned:relativeTo:"), native, 1, other);
    objc_msgSend(native, Selector("release"));
}

} // namespace

void BringNativeViewToFront(id view)
{
    Reinsert(view, nil);
}

void PlaceNativeViewAbove(id view, id other)
{
    Reinsert(view, other);
}

void RemoveNativeView(id view)
{
    COSXAutoreleasePool pool;
    objc_msgSend(AsNSView(view), Selector("removeFromSuperview"));
}

void SetNativeViewParent(id view, id parent)
{
    const id native = AsNSView(view);
    if (!native)
        return;
    // Read before the move, while the view still has its old superview. Applied again below, it
    // gives the view the same framework position within the new parent.
    const Core::C2DPoint position = GetNativeViewPosition(native);
    if (Send(native, "superview") == parent)
        return;
    objc_msgSend<id>(native, Selector("retain"));
    objc_msgSend(native, Selector("removeFromSuperview"));
    objc_msgSend(parent, Selector("addSubview:"), native);
    objc_msgSend(native, Selector("release"));
    SetNativeViewPosition(native, position);
    InvalidateNativeView(native);
    InvalidateNativeView(parent);
}

Core::C2DSize GetNativeViewSize(id view)
{
    const NSRect frame = GetFrameOf(AsNSView(view));
    return Core::C2DSize(Near(frame.size.width), Near(frame.size.height));
}

Core::C2DRectangle GetNativeViewBounds(id view)
{
    const Core::C2DSize size = GetNativeViewSize(view);
    return Core::C2DRectangle(0, 0, size.cx, size.cy);
}

// The position is relative to the superview, in framework coordinates. A content view has no
// framework parent and answers the zero point.
Core::C2DPoint GetNativeViewPosition(id view)
{
    const id native = AsNSView(view);
    if (!native || IsNativeViewContent(native))
        return Core::C2DPoint();
    const Core::C2DRectangle r = NSRectToViewRect(Send(native, "superview"), GetFrameOf(native));
    return Core::C2DPoint(r.x, r.y);
}

void SetNativeViewPosition(id view, const Core::C2DPoint& position)
{
    const id native = AsNSView(view);
    // A content view is placed by its window, so moving it on its own is refused.
    if (!native || IsNativeViewContent(native))
        return;
    const NSRect r
        = FrameworkRectToNSInView(Send(native, "superview"), Core::C2DRectangle(position, GetNativeViewSize(native)));
    objc_msgSend(native, Selector("setFrame:"), r);
    InvalidateNativeView(native);
}

void OffsetNativeView(id view, const Core::C2DPoint& offset)
{
    const id native = AsNSView(view);
    if (!native || (offset.x == 0 && offset.y == 0))
        return;
    const NSRect f = GetFrameOf(native);
    objc_msgSend(native, Selector("setFrameOrigin:"), NSPoint{f.origin.x + offset.x, f.origin.y - offset.y});
    InvalidateNativeView(native);
}

// Resizes the view, then corrects its subviews. The frame is read first because the old height is
// needed after the resize. Content views are resized through their window, other views directly.
void SetNativeViewSize(id view, const Core::C2DSize& size)
{
    static const SEL shouldNotMove = Selector("zndExtShouldNotMoveWhileResize");
    const id native = AsNSView(view);
    if (!native)
        return;
    const NSRect f = GetFrameOf(native);
    const float oldFlip = FlipHeight(f.size.height);
    const float newFlip = float(std::max(size.cy - 1, 0));
    if (IsNativeViewContent(native)) {
        const id window = Send(native, "window");
        const Core::C2DSize windowSize = GetNativeWindowSize(window);
        // Adds the difference between window and view to the wanted size, so title bar and borders
        // keep their room: a 400x300 view in a 400x322 window, resized to 500x350, gives a 500x372
        // window.
        SetNativeWindowSize(window,
            Core::C2DSize(
                Trunc(size.cx + windowSize.cx - f.size.width), Trunc(size.cy + windowSize.cy - f.size.height)));
    } else {
        const NSRect r = FrameworkRectToNSInView(
            Send(native, "superview"), Core::C2DRectangle(GetNativeViewPosition(native), size));
        // Asked first because sending an unknown selector raises an exception. Views that do not
        // answer it, or answer YES, get a new size and keep their kit origin; a NO sets the whole
        // frame, with the origin recalculated from the framework position.
        const bool answers = objc_msgSend<BOOL>(native, Selector("respondsToSelector:"), shouldNotMove) == YES;
        if (!answers || objc_msgSend<BOOL>(native, shouldNotMove) == YES)
            objc_msgSend(native, Selector("setFrameSize:"), r.size);
        else
            objc_msgSend(native, Selector("setFrame:"), r);
    }
    const id subviews = Send(native, "subviews");
    const uint32_t count = objc_msgSend<uint32_t>(subviews, Selector("count"));
    // Subviews need no shift in a flipped view, whose origin is already at the top. A view with a
    // framework widget behind it is left alone as well.
    if (IsViewFlipped(native) || GetWidgetBase(native) || count == 0) {
        InvalidateNativeView(native);
        return;
    }
    // In an unflipped view, y is measured from the bottom, so the subviews move by the change in
    // height to keep their distance from the top. Growing from 100 to 150 gives 149 - 99 = 50, and
    // a subview at y 30 goes to 80.
    const float dy = float(Trunc(newFlip - oldFlip));
    for (uint32_t i = 0; i < count; ++i) {
        const id sub = objc_msgSend<id>(subviews, Selector("objectAtIndex:"), i);
        const NSRect sf = GetFrameOf(sub);
        objc_msgSend(sub, Selector("setFrameOrigin:"), NSPoint{sf.origin.x, sf.origin.y + dy});
        InvalidateNativeView(sub);
    }
    InvalidateNativeView(native);
}

void ViewToScreenPoint(id view, Core::C2DPoint& point)
{
    const id native = AsNSView(view);
    if (!native)
        return;
    const NSPoint inView = FrameworkPointToNSInView(native, point);
    // Converting to a nil view means converting to the window's base coordinates.
    const NSPoint inWindow
        = objc_msgSend<NSPoint>(native, Selector("convertPoint:toView:"), inView, static_cast<id>(nil));
    const id window = Send(native, "window");
    point = NSPointToWindowPoint(window, inWindow);
    WindowToScreenPoint(window, point);
}

Core::C2DPoint GetNativeViewScreenPosition(id view)
{
    Core::C2DPoint point;
    ViewToScreenPoint(view, point);
    return point;
}

// Reverses ViewToScreenPoint by way of the window. A view that is in no window leaves the point
// unchanged.
void ScreenToViewPoint(id view, Core::C2DPoint& point)
{
    const id native = AsNSView(view);
    const id window = Send(native, "window");
    if (!native || !window)
        return;
    ScreenToWindowPoint(window, point);
    const NSPoint inWindow = FrameworkPointToNSInWindow(window, point);
    const NSPoint inView
        = objc_msgSend<NSPoint>(native, Selector("convertPoint:fromView:"), inWindow, static_cast<id>(nil));
    point = NSPointToViewPoint(native, inView);
}

} // namespace GUI
} // namespace Morvik
