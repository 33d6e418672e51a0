/*
 * Creates and runs native windows for the framework. The Create variants reduce their parent to a
 * native window and pass it to a creation hook, while CreateNativeWindow does the common work:
 * build the window, tie it to this object, let the events target accept or refuse it, then apply
 * the stored title, visibility and opacity. Modal running and closing cooperate through
 * m_inModalRun.
 */
#include "framework/gui/osx/CWindow.h"

#include "framework/gui/CDefaultButtonManager.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/COSXKeyEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"
#include "framework/gui/osx/COSXOpenEvent.h"
#include "framework/gui/osx/NativeKeys.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"
#include "platform/desktop/Event.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

const unsigned kStandardStyle = 3;
const unsigned kPanelStyle = 17;

id NativeWindowOfView(NativeView view)
{
    return GetNativeViewWindow(static_cast<id>(view));
}

} // namespace

CWindow::CWindow() : m_eventsTarget(this), m_keyboardTarget(this), m_inModalRun(false)
{
}

CWindow::~CWindow()
{
}

bool CWindow::CreateInContext(ILightWidget& parent)
{
    IWidget* host = parent.GetHostWidget();
    // A parent without a host widget still gets a window, only with no parent window.
    return CreateNativeWindowHook(host ? NativeWindowOfView(host->GetNativeHandle()) : nil);
}

bool CWindow::Create(IWidget& parent)
{
    return CreateNativeWindowHook(NativeWindowOfView(parent.GetNativeHandle()));
}

bool CWindow::CreateForObject(IWindow& parent)
{
    return CreateNativeWindowHook(static_cast<id>(parent.GetNativeHandle()));
}

bool CWindow::CreateAsChildOf(IWidget& widget)
{
    if (!widget.HasNativeObject())
        return false;
    // The stored position is relative to the widget until here: (10, 20) under a widget at (300,
    // 200) on screen becomes (310, 220).
    m_position += widget.GetScreenPosition();
    return CreateNativeWindowHook(NativeWindowOfView(widget.GetNativeHandle()));
}

Class CWindow::BuildWindowClass(Class superclass, const char* fullName)
{
    const Class cls = CWindowBase::BuildWindowClass(superclass, fullName);
    // Has to happen while the class is still unregistered, as the runtime takes no new instance
    // variables later.
    AddPointerIvar(cls, "m_GUIWindowBaseMember", "^{CWindowBase=}");
    return cls;
}

bool CWindow::CreateNativeWindow(id parent, Class superclass, const char* baseName, unsigned styleMask)
{
    if (GetWindow())
        DestroyNativeWindow();
    const Core::C2DRectangle frame(m_position, m_size);
    const Class cls = GetWindowClass(superclass, baseName);
    const NSRect converted = FrameworkRectToNSInContainer(GetMainScreen(), frame);
    // m_size describes the outer frame, but the initializer wants the content area, so the borders
    // of this style are taken off first.
    const NSRect content = objc_msgSendClass<NSRect>(
        KitClass("NSWindow"), Selector("contentRectForFrameRect:styleMask:"), converted, uint32_t(styleMask));
    id window = class_createInstance(cls, 0);
    window = objc_msgSend<id>(window, Selector("initWithContentRect:styleMask:backing:defer:"), content,
        uint32_t(styleMask), 2u, static_cast<BOOL>(YES));
    // An initializer may return another object than it was given, so the link to this object is
    // made only with the final pointer.
    SetWindowBase(window, this);
    objc_msgSend(window, Selector("setAutorecalculatesKeyViewLoop:"), static_cast<BOOL>(YES));
    if (window && AsNSWindow(parent)) {
        objc_msgSend(window, Selector("setParentWindow:"), parent);
        const int parentLevel = objc_msgSend<int>(parent, Selector("level"));
        // Keeps the new window from opening beneath its parent: with the parent at level 3, a
        // window at 0 is raised to 3 and one at 5 stays.
        if (objc_msgSend<int>(window, Selector("level")) < parentLevel)
            objc_msgSend(window, Selector("setLevel:"), parentLevel);
    }
    // Set before OnCreate so that the target can already reach the native window through
    // GetWindow().
    m_window = window;
    SetNativeThread(objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread")));
    const Private::COSXOpenEvent open(frame);
    // The target can refuse the window, which is then destroyed and reported as not created.
    if (!GetEventsTarget()->OnCreate(open)) {
        DestroyNativeWindow();
        m_window = nullptr;
        return false;
    }
    // OnCreate may also accept and yet have closed the window, so it is looked up again before the
    // setup goes on.
    if (GetWindow()) {
        AddNotificationObservers();
        objc_msgSend(window, Selector("setReleasedWhenClosed:"), static_cast<BOOL>(YES));
        objc_msgSend(window, Selector("recalculateKeyViewLoop"));
        m_defaultButtons->SetDefaultButton(m_defaultButtons->GetDefaultButton());
        ShowNativeWindow(window, m_visible);
        SetNativeWindowTitle(window, m_title.GetString());
        SetNativeWindowAlpha(window, m_opacity);
    }
    return GetWindow() != nil;
}

bool CWindow::CreateAsStandardWindow(id parent)
{
    return CreateNativeWindow(parent, KitClass("NSWindow"), "CWindow", kStandardStyle);
}

bool CWindow::CreateAsPanel(id parent)
{
    if (!CreateNativeWindow(parent, KitClass("NSPanel"), "CWindow", kPanelStyle))
        return false;
    for (int button : {2, 1})
        objc_msgSend(objc_msgSend<id>(GetWindow(), Selector("standardWindowButton:"), button), Selector("setHidden:"),
            static_cast<BOOL>(YES));
    // The parent served during creation to settle the level; the panel does not stay linked to it.
    objc_msgSend(GetWindow(), Selector("setParentWindow:"), static_cast<id>(nil));
    return true;
}

void CWindow::RunModal()
{
    COSXAutoreleasePool pool;
    const id window = GetWindow();
    if (!window)
        return;
    m_inModalRun = true;
    // Closing releases the window, and that may happen inside the modal loop, so an extra
    // reference keeps it valid until the loop has returned.
    objc_msgSend<id>(window, Selector("retain"));
    const id app = objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
    objc_msgSend<int>(app, Selector("runModalForWindow:"), window);
    m_inModalRun = false;
    objc_msgSend(window, Selector("release"));
}

void CWindow::OnNativeDestroy(const IEvent& event)
{
    // The target hears of the end before the base class starts its own cleanup.
    GetEventsTarget()->OnDestroy(event);
    CWindowBase::OnNativeDestroy(event);
}

void CWindow::OnKeyDown(INativeEvent& event)
{
    const id ns = event.GetNSEvent();
    if (objc_msgSend<uint32_t>(ns, Selector("type")) != Platform::Desktop::kEventKeyDown) {
        DefaultProcessing(event);
        return;
    }
    Private::COSXNativeNSEvent native(event.GetReceiver(), event.GetSelector(), ns);
    const Private::COSXKeyEvent key(native);
    // Escape is used up here when it closes the window; other keys, and Escape without that
    // option, go on to the kit.
    if (key.GetKey() == kKeyEscape && GetCloseOnEscape())
        DestroyNativeWindow();
    else
        DefaultProcessing(event);
}

void CWindow::OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    // Answers without asking the superclass, so the kit's own rule, which depends on the window
    // style, does not apply.
    event.SetResult(YES);
}

void CWindow::OnWillClose()
{
    // stopModal ends whichever modal loop is running, so a window that is not in its own RunModal
    // must not send it.
    if (m_inModalRun)
        objc_msgSend(
            objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication")), Selector("stopModal"));
}

void CenterWindow(CWindow& window)
{
    objc_msgSend(window.GetWindow(), Selector("center"));
}

} // namespace GUI
} // namespace Morvik
