/*
 * Gives a widget its own kit view, paints it and reports its input. BuildNativeClass puts the
 * drawing methods into a run-time class, and each view carries a back pointer through which they
 * find the C++ object. CreateNativeView makes the view, sets the pointers and runs the creation
 * handler; after that, native events become calls of the mouse, keyboard and events targets, and
 * paints go through OnDraw to the graphics. Button, hover and modifier state kept between events
 * decides what counts as a click, an enter or leave, or a key press. The pointers must be cleared
 * before the widget dies.
 */
#include "framework/gui/osx/CWidget.h"

#include "framework/graphics/CCursor.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IAdaptedDrawSurface.h"
#include "framework/graphics/SurfaceFactory.h"
#include "framework/gui/CEvent.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWindow.h"
#include "framework/gui/osx/COSXEnableEvent.h"
#include "framework/gui/osx/COSXKeyEvent.h"
#include "framework/gui/osx/COSXModifierKeyEvent.h"
#include "framework/gui/osx/COSXMouseEvent.h"
#include "framework/gui/osx/COSXMouseWheelEvent.h"
#include "framework/gui/osx/COSXPositionEvent.h"
#include "framework/gui/osx/COSXSizeEvent.h"
#include "framework/gui/osx/CViewPaintFrame.h"
#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/NativeKeys.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Event.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using namespace Private;

namespace {

// BuildNativeClass adds the variable under this name, and CreateNativeView, DetachBackPointers and
// DrawnWidgetOf look it up by the same name, so they must agree.
const char* const kWidgetMember = "m_GUIWidgetMember";

// Null once DetachBackPointers has cleared the variable, so each caller checks the result before
// using it.
CWidget* DrawnWidgetOf(id view)
{
    void* widget = nullptr;
    object_getInstanceVariable(view, kWidgetMember, &widget);
    return static_cast<CWidget*>(widget);
}

// The kit's count of quick successive clicks: 1 for a single click, 2 for the second press of a
// double click.
int ClickCount(const COSXNativeNSEvent& event)
{
    return objc_msgSend<int>(event.GetNSEvent(), Selector("clickCount"));
}

// One paint of a view's drawer is one frame of drawing, layers included. Copying the back buffer to the
// view is not part of it: a drawer past its budget must not leave the whole view blank.
void DrawFrame(
    Graphics::I2DGraphics& graphics, Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region)
{
    CViewPaintFrame frame;
    graphics.Draw(surface, &region);
}

} // namespace

// The methods drawn widget views add to those of every widget view.
struct CWidget::CDrawMethods
{
    // Without a widget nothing is painted; the superclass is not asked.
    static void DrawRect(id self, SEL selector, NSRect rect)
    {
        if (CWidget* widget = DrawnWidgetOf(self)) {
            COSXNativeDrawEvent event(self, selector, &rect);
            widget->OnDraw(event);
        }
    }

    // The kit uses the answer to decide whether what lies behind the view must be painted first,
    // so it has to agree with what IsTransparent says.
    static BOOL IsOpaque(id self, SEL selector)
    {
        if (CWidget* widget = DrawnWidgetOf(self))
            return widget->IsTransparent() ? NO : YES;
        COSXNativeBoolReturnEvent event(self, selector);
        event.CallSuper(class_getSuperclass(object_getClass(self)));
        return event.GetResult();
    }

    // Only a view without a widget passes the message straight to the superclass; otherwise
    // OnMovedToWindow hands it to the events target.
    static void ViewDidMoveToWindow(id self, SEL selector)
    {
        COSXNativeEvent event(self, selector);
        if (CWidget* widget = DrawnWidgetOf(self))
            widget->OnMovedToWindow(event);
        else
            event.CallSuper(class_getSuperclass(object_getClass(self)));
    }

    // YES lets the click that activates an inactive window also reach the widget as a normal
    // press.
    static BOOL AcceptsFirstMouse(id self, SEL, id) { return GetWidgetBase(self) ? YES : NO; }
};

CWidget::CWidget()
    : m_eventsHandler(this)
    , m_nativeMouseTarget(this)
    , m_nativeKeyboardTarget(this)
    , m_rightDown(false)
    , m_leftDown(false)
    , m_middleDown(false)
    , m_lastModifierFlags(0)
    , m_drawMode(1)
{
    // The cursor object gets a native cursor retained for it, so the arrow object is needed only
    // inside this constructor and is released at the end.
    const id arrow = CreateNativeSystemCursor(0);
    m_cursor.reset(new CCursor(NativeCursorRetain(Platform::Kit::NativeCursorOf(arrow))));
    objc_msgSend(arrow, Selector("release"));
}

// The pointers go first: a message the view gets during the rest of the teardown then finds no
// widget instead of a half-destroyed one.
CWidget::~CWidget()
{
    CWidget::DetachBackPointers(GetView());
    m_backBuffer.Reset();
}

void CWidget::DetachBackPointers(id view)
{
    CWidgetBase::DetachBackPointers(view);
    object_setInstanceVariable(view, kWidgetMember, nullptr);
}

// Asks three sources in order: opacity, then the graphics, then the kit class. Opacity 0.5 is
// transparent whatever the graphics say; at 1.0 the graphics decide, and without graphics the
// superclass does.
bool CWidget::IsTransparent() const
{
    if (GetOpacity() < 1.0f)
        return true;
    // GetGraphics is not const, though nothing is changed through the pointer here.
    CWidget* self = const_cast<CWidget*>(this);
    if (Graphics::I2DGraphics* graphics = self->GetGraphics())
        return graphics->IsTransparent();
    // The superclass is called directly because sending isOpaque to the view would run
    // CDrawMethods::IsOpaque, which calls this method again without end.
    COSXNativeBoolReturnEvent event(GetView(), Selector("isOpaque"));
    event.CallSuper(GetNativeSuperclass());
    return event.GetResult() == NO;
}

// Switching to mode 2 allocates nothing here; the buffer is made by the next paint, in
// GetPaintBuffer.
void CWidget::SetOffscreenMode(int mode)
{
    if (mode == m_drawMode)
        return;
    m_drawMode = mode;
    if (mode != 2)
        m_backBuffer.Reset();
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    if (Graphics::I2DGraphics* graphics = GetGraphics())
        if (!GetView())
            graphics->SetSize(size);
    CWidgetRoot::SetSize(size);
}

Class CWidget::BuildNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidgetBase::BuildNativeClass(superclass, fullName);
    AddMethod(cls, Selector("drawRect:"), CDrawMethods::DrawRect);
    AddMethod(cls, Selector("isOpaque"), CDrawMethods::IsOpaque);
    AddMethod(cls, Selector("viewDidMoveToWindow"), CDrawMethods::ViewDidMoveToWindow);
    AddMethod(cls, Selector("acceptsFirstMouse:"), CDrawMethods::AcceptsFirstMouse);
    // The run-time accepts new instance variables only until a class is registered, so both
    // pointers are added while the class is being built.
    AddPointerIvar(cls, "m_GUIWidgetBaseMember", "^{CWidgetBase=}");
    AddPointerIvar(cls, kWidgetMember, "^{CWidget=}");
    return cls;
}

// A double click arrives as down, up, down, up with click counts 1, 1, 2, 2. The target gets
// button down, button up and click, then button up and double click: the second press is not
// reported as a button down. From count 3 on, only the button up is reported.
void CWidget::OnNativeEvent(COSXNativeNSEvent& event)
{
    const uint32_t type = objc_msgSend<uint32_t>(event.GetNSEvent(), Selector("type"));
    switch (type) {
    case Platform::Desktop::kEventLeftMouseDown: {
        m_leftDown = true;
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        if (ClickCount(event) <= 1)
            GetMouseTarget()->OnLeftButtonDown(mouse);
        break;
    }
    case Platform::Desktop::kEventLeftMouseUp: {
        // A release counts as a click only if this widget also saw the press. When the press went
        // elsewhere, the target gets the button up and nothing more.
        const bool wasDown = m_leftDown;
        m_leftDown = false;
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        GetMouseTarget()->OnLeftButtonUp(mouse);
        if (wasDown) {
            if (ClickCount(event) <= 1)
                GetMouseTarget()->OnLeftClick(mouse);
            else if (ClickCount(event) == 2)
                GetMouseTarget()->OnLeftDoubleClick(mouse);
        }
        break;
    }
    case Platform::Desktop::kEventRightMouseDown: {
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        m_rightDown = true;
        if (ClickCount(event) <= 1)
            GetMouseTarget()->OnRightButtonDown(mouse);
        break;
    }
    case Platform::Desktop::kEventRightMouseUp: {
        const bool wasDown = m_rightDown;
        m_rightDown = false;
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        GetMouseTarget()->OnRightButtonUp(mouse);
        if (wasDown) {
            if (ClickCount(event) <= 1)
                GetMouseTarget()->OnRightClick(mouse);
            else if (ClickCount(event) == 2)
                GetMouseTarget()->OnRightDoubleClick(mouse);
        }
        break;
    }
    case Platform::Desktop::kEventLeftMouseDragged:
    case Platform::Desktop::kEventRightMouseDragged:
    case Platform::Desktop::kEventOtherMouseDragged: {
        // Drags of the different buttons share one call; the target tells them apart by the button
        // state in the event.
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        GetMouseTarget()->OnMouseDrag(mouse);
        break;
    }
    case Platform::Desktop::kEventKeyDown:
    case Platform::Desktop::kEventKeyUp: {
        const COSXKeyEvent key(event);
        // A key the target does not accept goes on to the native handling; an accepted key stops
        // here.
        if (GetKeyboardTarget()->AcceptsKey(key)) {
            if (type == Platform::Desktop::kEventKeyDown)
                GetKeyboardTarget()->OnKeyDown(key);
            else
                GetKeyboardTarget()->OnKeyUp(key);
        } else {
            DefaultProcessing(event);
        }
        break;
    }
    case Platform::Desktop::kEventFlagsChanged: HandleModifiers(event); break;
    case Platform::Desktop::kEventScrollWheel: {
        const COSXMouseWheelEvent wheel(event);
        GetMouseTarget()->OnMouseWheel(wheel);
        break;
    }
    default:
        // Other event types belong to the kit class, which can be asked only while there is a
        // view.
        if (GetView())
            DefaultProcessing(event);
        break;
    }
}

// The native event carries the state of all modifiers, not the key that changed, so it is compared
// with the state of the previous event. With Option held and Shift now pressed, the Option bit is
// equal in both and skipped, while the Shift bit differs and is set, which gives one OnKeyDown for
// Shift. Other modifiers reach only the native handling.
void CWidget::HandleModifiers(COSXNativeNSEvent& event)
{
    const uint32_t flags = objc_msgSend<uint32_t>(event.GetNSEvent(), Selector("modifierFlags"));
    const struct
    {
        uint32_t bit;
        int key;
    } modifiers[] = {{kNativeOptionFlag, kKeyOption}, {kNativeShiftFlag, kKeyShift}};
    for (const auto& modifier : modifiers) {
        if ((flags & modifier.bit) == (m_lastModifierFlags & modifier.bit))
            continue;
        const COSXModifierKeyEvent key(event, modifier.key);
        if (GetKeyboardTarget()->AcceptsKey(key)) {
            if (flags & modifier.bit)
                GetKeyboardTarget()->OnKeyDown(key);
            else
                GetKeyboardTarget()->OnKeyUp(key);
        }
    }
    // Stored after the loop, so that both modifiers are compared with the same earlier state. The
    // native handling follows even if the target took the key.
    m_lastModifierFlags = flags;
    DefaultProcessing(event);
}

// Hover follows HitTestPoint, not the view's rectangle: moving onto a part the graphics do not hit
// counts as a leave, and moving back as an enter.
void CWidget::OnTrackingEvent(COSXNativeNSEvent& event)
{
    const uint32_t type = objc_msgSend<uint32_t>(event.GetNSEvent(), Selector("type"));
    if (type == Platform::Desktop::kEventMouseMoved) {
        const COSXMouseEvent mouse(event, m_leftDown, m_middleDown, m_rightDown);
        if (HitTestPoint(mouse.GetPosition())) {
            if (!m_mouseOver) {
                // The flag changes before the target and the listeners are called, so code they
                // run sees the new state. The first move inside gives an enter and then a move.
                m_mouseOver = true;
                GetMouseTarget()->OnMouseEnter(mouse);
                m_mouseOverEvent.Notify();
            }
            GetMouseTarget()->OnMouseMove(mouse);
        } else if (m_mouseOver) {
            m_mouseOver = false;
            GetMouseTarget()->OnMouseLeave(mouse);
            m_mouseOverEvent.Notify();
        }
    } else if (type == Platform::Desktop::kEventMouseExited && m_mouseOver) {
        m_mouseOver = false;
        const CEvent leave(event.GetNativeEvent());
        GetMouseTarget()->OnMouseLeave(leave);
        m_mouseOverEvent.Notify();
    }
}

void CWidget::OnNativeDestroy(const IEvent& event)
{
    const CEvent destroy(event.GetNativeEvent());
    GetEventsTarget()->OnDestroy(destroy);
    CWidgetBase::OnNativeDestroy(event);
}

// Size and position are both reported at each call, size first, even if only one of them changed.
void CWidget::OnNativeFrameChanged()
{
    GetEventsTarget()->OnSize(COSXSizeEvent(GetSize()));
    const NSRect frame = GetFrameOf(GetView());
    GetEventsTarget()->OnMove(COSXPositionEvent(Core::C2DPoint(Trunc(frame.origin.x), Trunc(frame.origin.y))));
}

void CWidget::OnNativeHitTest(COSXNativeHitTestEvent& event)
{
    DefaultProcessing(event);
    // Only a hit on this very view is questioned; a hit on a subview, or none, stays as the kit
    // found it.
    const id view = GetView();
    if (!view || event.GetResult() != view)
        return;
    // The kit passes the point in the superview's coordinates, so it is converted to the view's
    // own and then to widget coordinates before the test.
    const id superview = objc_msgSend<id>(view, Selector("superview"));
    const NSPoint inView = objc_msgSend<NSPoint>(superview, Selector("convertPoint:toView:"), event.GetPoint(), view);
    if (!HitTestPoint(NSPointToViewPoint(view, inView)))
        event.SetResult(nil);
}

// A subclass becomes interactive by returning its own target from GetKeyboardTarget or
// GetMouseTarget; either one is enough.
bool CWidget::IsInteractive()
{
    return GetKeyboardTarget() != &m_nativeKeyboardTarget || GetMouseTarget() != &m_nativeMouseTarget;
}

void CWidget::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    if (IsInteractive())
        event.SetResult(YES);
    else
        DefaultProcessing(event);
}

// The target hears of the focus first. For an interactive widget the answer is then set to YES;
// otherwise it stays as it was after that call.
void CWidget::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget()->OnFocusGained(event);
    if (IsInteractive())
        event.SetResult(YES);
}

void CWidget::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget()->OnFocusLost(event);
    if (IsInteractive())
        event.SetResult(YES);
}

void CWidget::OnNativeEnable(COSXNativeBoolEvent& event)
{
    GetEventsTarget()->OnEnable(COSXEnableEvent(event));
}

bool CWidget::CreateInContext(ILightWidget& parent)
{
    IWidget* host = parent.GetHostWidget();
    if (!host)
        return false;
    // The position must be set before Create, because CreateNativeView takes the view's frame from
    // it.
    Move(parent.GetPosition());
    return Create(*host);
}

bool CWidget::Create(IWidget& parent)
{
    return CreateNativeControl(&parent);
}

bool CWidget::CreateForObject(IWindow& parent)
{
    const id window = AsNSWindow(static_cast<id>(parent.GetNativeHandle()));
    // The content view's own widget is used, or an adapter is made for it, so it can serve as an
    // ordinary parent.
    IWidget* host = CWidgetAdapter::FromView(objc_msgSend<id>(window, Selector("contentView")));
    const bool created = host && Create(*host);
    parent.SetContentWidget(this, 0);
    return created;
}

// A widget that is not mouse sensitive is never hit, and an opaque one is hit everywhere. A
// transparent one asks its graphics; without graphics it too is hit everywhere.
bool CWidget::HitTestPoint(const Core::C2DPoint& point)
{
    if (!IsMouseSensitive())
        return false;
    if (!IsTransparent())
        return true;
    Graphics::I2DGraphics* graphics = GetGraphics();
    return graphics ? graphics->HitTest(point) : true;
}

bool CWidget::OnCreate(COSXOpenEvent& event)
{
    return GetEventsTarget()->OnCreate(event);
}

void CWidget::OnMovedToWindow(COSXNativeEvent& event)
{
    GetEventsTarget()->OnWindowChanged(CEvent(event));
}

void CWidget::OnDraw(COSXNativeDrawEvent& event)
{
    // A paint (its buffers included) belongs to the widget's skin load: the limits it reaches are told once in it.
    const Core::CLoadRound::CScope round(GetLoadRound());
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (!graphics) {
        DefaultProcessing(event);
        return;
    }
    const id view = GetView();
    const id context = objc_msgSendClass<id>(KitClass("NSGraphicsContext"), Selector("currentContext"));
    objc_msgSend(context, Selector("saveGraphicsState"));
    NativeContextRef port = static_cast<NativeContextRef>(objc_msgSend<void*>(context, Selector("graphicsPort")));
    if (port)
        NativeContextSaveGState(port);
    // Widget coordinates start at the top and run down, while an unflipped view starts at the
    // bottom and runs up. With a height of 100, the translation and the scale by -1 take widget y
    // 30 to native y 70. The text matrix is mirrored too, or glyphs would stand upside down.
    if (port && !IsViewFlipped(view)) {
        const NSRect bounds = objc_msgSend<NSRect>(view, Selector("bounds"));
        NativeContextSetTextMatrix(port, NativeAffine{1, 0, 0, -1, 0, 0});
        NativeContextTranslateCTM(port, 0, bounds.size.height);
        NativeContextScaleCTM(port, 1, -1);
    }
    Graphics::IAdaptedDrawSurface* surface = Graphics::CreateDrawSurfaceForContext(port);
    if (surface) {
        const NSRect* rects = nullptr;
        int count = 0;
        // The kit lists the separate dirty rectangles; the array stays the kit's and is not freed
        // here.
        objc_msgSend(view, Selector("getRectsBeingDrawn:count:"), &rects, &count);
        Graphics::CSimple2DRegion region(Core::C2DRectangle(0, 0, 0, 0));
        for (int i = 0; i < count; ++i)
            region.Union(NSRectToViewRect(view, rects[i]));
        // Declared outside the branch because a buffer made for this paint alone must live until
        // its pixels are copied to the view.
        std::unique_ptr<Graphics::IBitmap> scratch;
        Graphics::IBitmap* buffer = m_drawMode == 2 ? GetPaintBuffer(scratch) : nullptr;
        if (buffer) {
            // A kept buffer still holds the previous paint, which would show through wherever a
            // transparent widget does not cover it.
            if (IsTransparent())
                buffer->Clear();
            if (Graphics::IDrawSurface* bufferSurface = buffer->CreateDrawSurface(0)) {
                DrawFrame(*graphics, *bufferSurface, region);
                delete bufferSurface;
            }
            for (int i = 0; i < count; ++i) {
                // Buffer and view share widget coordinates, so source and target origin are the
                // same: a dirty 30 by 40 rectangle at (10, 20) is copied from (10, 20) to (10,
                // 20). The rest of the view is left alone.
                const Core::C2DRectangle r = NSRectToViewRect(view, rects[i]);
                const Core::C2DPoint origin(r.x, r.y);
                surface->DrawBitmapAlpha(*buffer, origin, origin, Core::C2DSize(r.cx, r.cy), 255);
            }
        } else {
            DrawFrame(*graphics, *surface, region);
        }
        // The port is the kit's: the surface gives it back instead of releasing it.
        surface->DetachNativeContext();
        delete surface;
    }
    // The states are restored in the reverse order of saving, which also undoes the flip.
    if (port)
        NativeContextRestoreGState(port);
    objc_msgSend(context, Selector("restoreGraphicsState"));
}

bool CWidget::CreateNativeView(id parentView, Class cls, const char* className)
{
    // A widget has one view at a time, so creating again first destroys the old one.
    if (GetView())
        DestroyNativeView();
    const Core::C2DRectangle rect(GetPosition(), GetSize());
    const Class viewClass = GetOrBuildNativeClass(cls, className);
    const NSRect frame = FrameworkRectToNSInView(parentView, rect);
    id view = class_createInstance(viewClass, 0);
    view = objc_msgSend<id>(view, Selector("initWithFrame:"), frame);
    // Set only after initWithFrame:, so messages sent during initialisation find no widget.
    SetWidgetBase(view, this);
    object_setInstanceVariable(view, kWidgetMember, this);
    SetNativeViewVisible(view, m_visible);
    SetNativeViewEnabled(view, m_enabled);
    if (AsNSView(parentView) && view) {
        objc_msgSend(parentView, Selector("addSubview:"), view);
    } else {
        // Without a usable parent the pointers are cleared before the release, so the view's
        // deallocation cannot reach the widget.
        SetWidgetBase(view, nullptr);
        object_setInstanceVariable(view, kWidgetMember, nullptr);
        objc_msgSend(view, Selector("release"));
        view = nil;
    }
    SetView(view, view ? GetNativeSuperclass() : nullptr);
    // Without a view nothing is created: the creation handler does not run.
    if (!view)
        return false;
    // Sets the stored opacity again, now that there is a view to apply it to.
    SetOpacity(GetOpacity());
    BindInvokerToCurrentThread();
    COSXOpenEvent open(rect);
    // A creation handler that returns false destroys the view; the method then returns false,
    // because GetView is nil at the end.
    if (!OnCreate(open))
        DestroyNativeView();
    AttachNativeNotifications();
    m_lastSize = GetSize();
    HandleFrameChanged();
    m_sizeEvent.Notify();
    // Drops the reference from class_createInstance; the superview keeps its own from addSubview:.
    // Holding it until here keeps the local pointer valid even if the handler refused the view.
    objc_msgSend(view, Selector("release"));
    return GetView() != nil;
}

bool CWidget::CreateView(id parentView)
{
    return CreateNativeView(parentView, KitClass("NSView"), "CWidget");
}

bool CWidget::CreateView(IWidget* parent)
{
    return CreateView(parent ? static_cast<id>(parent->GetNativeHandle()) : nil);
}

// The caller does not delete the result: it belongs either to m_backBuffer or to scratch. On null,
// OnDraw draws straight to the view.
Graphics::IBitmap* CWidget::GetPaintBuffer(std::unique_ptr<Graphics::IBitmap>& scratch)
{
    const Core::C2DSize size = GetSize();
    bool made = false;
    if (Graphics::IBitmap* kept = m_backBuffer.Keep(size, made))
        return kept;
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    // Past what kept bitmaps may hold, the paint is buffered all the same, through a bitmap of its own;
    // past what all drawing's buffers may hold, it is not buffered.
    scratch.reset(new Graphics::CDIBBitmap(size, 24));
    // No data means the bitmap got no pixel memory, so it cannot be drawn into.
    return scratch->GetData() ? scratch.get() : nullptr;
}

} // namespace GUI
} // namespace Morvik
