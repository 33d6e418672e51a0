#include "platform/kit/KitSupport.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/nativegraphics/NativeContext.h"
#include "platform/opengl/OffscreenGLContext.h"
#include "platform/nativegraphics/NativeCursor.h"
#include "platform/nativegraphics/NativeFont.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// ---- Shared helpers ----

SEL S(const char* name)
{
    return Selector(name);
}

id Retain(id object)
{
    static const SEL retain = S("retain");
    return objc_msgSend<id>(object, retain);
}

void Release(id object)
{
    static const SEL release = S("release");
    objc_msgSend(object, release);
}

id Autorelease(id object)
{
    return objc_autorelease(object);
}

std::string Utf8Of(id string)
{
    static const SEL utf8 = S("UTF8String");
    const char* text = objc_msgSend<const char*>(string, utf8);
    return text ? text : "";
}

std::string Utf8FromUtf16(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

int32_t Near(double value)
{
    return int32_t(std::floor(value + 0.5));
}

float ScreenHeight()
{
    return float(D::Desktop::Get().GetScreenSize().height);
}

// Whether the calling code (a default responder method) left the event unhandled.
thread_local bool t_unhandled = false;

void Unhandled(id, SEL, id)
{
    t_unhandled = true;
}

// ---- Notifications ----

class CNotificationData : public CKitData
{
public:
    id name = nil;
    id object = nil;
};

struct CObserver
{
    id observer;
    SEL selector;
    std::string name;
    id object;
};

class CCenterData : public CKitData
{
public:
    std::vector<CObserver> observers;
};

id CenterDefault(id, SEL)
{
    static id center = [] {
        const id c = AllocInit(objc_getClass("NSNotificationCenter"));
        SetData(c, new CCenterData);
        return c;
    }();
    return center;
}

void CenterAddObserver(id self, SEL, id observer, SEL selector, id name, id object)
{
    Data<CCenterData>(self)->observers.push_back(CObserver{observer, selector, name ? Utf8Of(name) : "", object});
}

void CenterRemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    std::vector<CObserver>& list = Data<CCenterData>(self)->observers;
    const std::string text = name ? Utf8Of(name) : "";
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&](const CObserver& o) {
                       return o.observer == observer && (!name || o.name == text) && (!object || o.object == object);
                   }),
        list.end());
}

void CenterRemoveObserver(id self, SEL selector, id observer)
{
    CenterRemoveObserverNameObject(self, selector, observer, nil, nil);
}

void CenterPost(id self, SEL, id name, id object)
{
    const std::string text = Utf8Of(name);
    const id notification = AllocInit(objc_getClass("NSNotification"));
    CNotificationData* data = new CNotificationData;
    data->name = name;
    data->object = object;
    SetData(notification, data);
    const std::vector<CObserver> now = Data<CCenterData>(self)->observers;
    for (const CObserver& o : now) {
        if ((!o.name.empty() && o.name != text) || (o.object && o.object != object))
            continue;
        // Skip an observer removed by an earlier one.
        const std::vector<CObserver>& current = Data<CCenterData>(self)->observers;
        const bool still = std::any_of(current.begin(), current.end(), [&](const CObserver& c) {
            return c.observer == o.observer && c.selector == o.selector && c.name == o.name && c.object == o.object;
        });
        if (still)
            objc_msgSend(o.observer, o.selector, notification);
    }
    Release(notification);
}

void Post(const char* name, id object)
{
    objc_msgSend(CenterDefault(nil, nullptr), S("postNotificationName:object:"), ConstantString(name), object);
}

// ---- Events ----

class CEventData : public CKitData
{
public:
    D::Event event;
    id window = nil;
    id characters = nil;
    id ignoring = nil;
    ~CEventData() override
    {
        Release(characters);
        Release(ignoring);
    }
};

CEventData* EventData(id self)
{
    return Data<CEventData>(self);
}

uint32_t EventType(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? uint32_t(data->event.type) : 0;
}

uint32_t EventModifierFlags(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.modifierFlags : 0;
}

NSPoint EventLocationInWindow(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return NSPoint{0, 0};
    const D::Window* window = DesktopWindowOf(data->window);
    if (!window)
        return NSPoint{float(data->event.locationInWindow.x), float(data->event.locationInWindow.y)};
    const int32_t height = window->GetBackingSize().height;
    return NSPoint{
        float(data->event.locationInWindow.x), float((height > 0 ? height - 1 : 0) - data->event.locationInWindow.y)};
}

int EventClickCount(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.clickCount : 0;
}

int EventButtonNumber(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.buttonNumber : 0;
}

float EventDeltaY(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.deltaY : 0.0f;
}

unsigned short EventKeyCode(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? static_cast<unsigned short>(data->event.keyCode) : 0;
}

id EventCharacters(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return nil;
    if (!data->characters)
        data->characters = NewString(Utf8FromUtf16(data->event.characters).c_str());
    return data->characters;
}

id EventCharactersIgnoringModifiers(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return nil;
    if (!data->ignoring)
        data->ignoring = NewString(Utf8FromUtf16(data->event.charactersIgnoringModifiers).c_str());
    return data->ignoring;
}

// Seconds, as the kit reports an event's time.
double EventTimestamp(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? double(data->event.timestamp) / 1000.0 : 0.0;
}

NSPoint EventMouseLocation(id, SEL)
{
    const D::Point p = D::Desktop::Get().GetPointer();
    return NSPoint{float(p.x), ScreenHeight() - 1.0f - float(p.y)};
}

// ---- Views ----

const uint32_t kTrackingEnteredExited = 0x1;
const uint32_t kTrackingMoved = 0x2;
const uint32_t kTrackingCursorUpdate = 0x4;
const uint32_t kTrackingInVisibleRect = 0x200;

class CTrackingData : public CKitData
{
public:
    NSRect rect{};
    uint32_t options = 0;
    id owner = nil;
    int32_t tag = 0;
};

class CViewData;
CViewData* ViewData(id view);

// A point in a view's own pixel grid: top-left origin, y down, fractional.
struct CPixel
{
    double x;
    double y;
};

bool IsFlipped(id view)
{
    static const SEL isFlipped = S("isFlipped");
    return objc_msgSend<BOOL>(view, isFlipped) == YES;
}

class CViewData : public CKitData, public D::IViewDelegate
{
public:
    id self = nil;
    std::unique_ptr<D::View> view;
    NSRect frame{};
    id superview = nil;
    std::vector<id> subviews;
    std::vector<id> trackingAreas;
    bool postsFrameChanged = true;
    bool focusMessagesSent = false;

    ~CViewData() override
    {
        for (id area : trackingAreas)
            Release(area);
        // The desktop view tells its delegate while it goes: not this half-gone one.
        if (view)
            view->SetDelegate(nullptr);
        view.reset();
    }

    double Height() const { return frame.size.height; }

    // Own Cocoa point to own pixel.
    CPixel ToPixel(NSPoint p) const
    {
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return IsFlipped(self) ? CPixel{p.x, p.y} : CPixel{p.x, flip - p.y};
    }

    NSPoint FromPixel(CPixel p) const
    {
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return IsFlipped(self) ? NSPoint{float(p.x), float(p.y)} : NSPoint{float(p.x), float(flip - p.y)};
    }

    // Own pixel to window content pixel.
    CPixel ToWindow(CPixel p) const
    {
        const D::Point origin = view->ToWindow(D::Point{});
        return CPixel{p.x + origin.x, p.y + origin.y};
    }

    CPixel FromWindow(CPixel p) const
    {
        const D::Point origin = view->ToWindow(D::Point{});
        return CPixel{p.x - origin.x, p.y - origin.y};
    }

    // Puts the desktop view where the Cocoa frame says, then its subviews.
    void SyncDesktopFrame()
    {
        if (view->GetWindow() && view->GetWindow()->GetContentView() == view.get())
            return;
        double top = frame.origin.y;
        if (CViewData* parent = ViewData(superview)) {
            if (!IsFlipped(superview))
                top = parent->Height() - (double(frame.origin.y) + frame.size.height);
        }
        view->SetFrame(D::Rect{Near(frame.origin.x), Near(top), Near(frame.size.width), Near(frame.size.height)});
    }

    void SyncSubviews()
    {
        for (id sub : subviews)
            if (CViewData* data = ViewData(sub))
                data->SyncDesktopFrame();
        UpdateTrackingRects();
    }

    void UpdateTrackingRects()
    {
        for (id area : trackingAreas) {
            CTrackingData* tracking = Data<CTrackingData>(area);
            if (!tracking || !(tracking->options & kTrackingInVisibleRect))
                continue;
            view->RemoveTrackingRect(tracking->tag);
            tracking->tag = view->AddTrackingRect(view->GetBounds());
        }
    }

    // Sets the Cocoa frame; tells the subviews and the observers when it changed.
    void SetFrame(NSRect next)
    {
        const bool resized = next.size.width != frame.size.width || next.size.height != frame.size.height;
        const bool changed = resized || next.origin.x != frame.origin.x || next.origin.y != frame.origin.y;
        frame = next;
        SyncDesktopFrame();
        if (resized)
            SyncSubviews();
        if (changed && postsFrameChanged)
            Post("NSViewFrameDidChangeNotification", self);
    }

    // IViewDelegate
    void Draw(D::View& drawn, const D::DrawContext& context) override;
    bool HitTest(D::View&, D::Point p) override
    {
        static const SEL hitTest = S("hitTest:");
        const NSPoint inSuper = SuperPoint(CPixel{double(p.x), double(p.y)});
        return objc_msgSend<id>(self, hitTest, inSuper) != nil;
    }
    bool HandleEvent(D::View&, const D::Event& event) override;
    bool AcceptsFirstResponder(D::View&) override;
    void FocusChanged(D::View&, bool) override { }
    void FrameChanged(D::View& changed) override
    {
        // Only a window's content view is moved by the desktop itself.
        if (!changed.GetWindow() || changed.GetWindow()->GetContentView() != &changed)
            return;
        const D::Rect f = changed.GetFrame();
        const NSRect next{{0, 0}, {float(f.width), float(f.height)}};
        const bool resized = next.size.width != frame.size.width || next.size.height != frame.size.height;
        frame = next;
        if (resized) {
            SyncSubviews();
            if (postsFrameChanged)
                Post("NSViewFrameDidChangeNotification", self);
        }
    }
    void WindowChanged(D::View&) override
    {
        static const SEL moved = S("viewDidMoveToWindow");
        objc_msgSend(self, moved);
    }

    // A pixel of this view as a point of the superview's Cocoa coordinates
    // (window base coordinates without superview).
    NSPoint SuperPoint(CPixel local) const
    {
        if (CViewData* parent = ViewData(superview)) {
            const D::Rect f = view->GetFrame();
            return parent->FromPixel(CPixel{local.x + f.x, local.y + f.y});
        }
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return NSPoint{float(local.x), float(flip - local.y)};
    }
};

CViewData* ViewData(id view)
{
    return Data<CViewData>(view);
}

id ViewInitWithFrame(id self, SEL, NSRect frame)
{
    CViewData* data = new CViewData;
    data->self = self;
    data->frame = frame;
    data->view.reset(new D::View(
        D::Rect{Near(frame.origin.x), Near(frame.origin.y), Near(frame.size.width), Near(frame.size.height)}, data));
    data->view->SetUserData(self);
    SetData(self, data);
    return self;
}

id ViewInit(id self, SEL selector)
{
    return ViewInitWithFrame(self, selector, NSRect{});
}

void ViewDealloc(id self, SEL selector)
{
    if (CViewData* data = ViewData(self)) {
        std::vector<id> subviews;
        subviews.swap(data->subviews);
        for (id sub : subviews) {
            if (CViewData* subData = ViewData(sub)) {
                subData->superview = nil;
                subData->view->RemoveFromSuperview();
            }
            Release(sub);
        }
        if (data->view)
            data->view->RemoveFromSuperview();
    }
    SetData(self, nullptr);
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, selector);
}

NSRect ViewBounds(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? NSRect{{0, 0}, data->frame.size} : NSRect{};
}

void ViewSetFrame(id self, SEL, NSRect frame)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(frame);
}

void ViewSetFrameOrigin(id self, SEL, NSPoint origin)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(NSRect{origin, data->frame.size});
}

void ViewSetFrameSize(id self, SEL, NSSize size)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(NSRect{data->frame.origin, size});
}

id ViewSubviews(id self, SEL)
{
    const id array = AllocInit(objc_getClass("NSMutableArray"));
    if (CViewData* data = ViewData(self))
        for (id sub : data->subviews)
            objc_msgSend(array, S("addObject:"), sub);
    return Autorelease(array);
}

id ViewWindow(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? WindowOfDesktopWindow(data->view->GetWindow()) : nil;
}

void ViewRemoveFromSuperview(id self, SEL)
{
    CViewData* data = ViewData(self);
    if (!data || !data->superview)
        return;
    CViewData* parent = ViewData(data->superview);
    data->superview = nil;
    if (parent) {
        auto& list = parent->subviews;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    data->view->RemoveFromSuperview();
    Release(self);
}

void AddSubviewAt(id self, id sub, int place, id other)
{
    CViewData* data = ViewData(self);
    CViewData* subData = ViewData(sub);
    if (!data || !subData || sub == self)
        return;
    Retain(sub);
    ViewRemoveFromSuperview(sub, nullptr);
    auto& list = data->subviews;
    auto at = std::find(list.begin(), list.end(), other);
    if (!other || at == list.end())
        at = place < 0 ? list.begin() : list.end();
    else if (place > 0)
        ++at;
    list.insert(at, sub);
    subData->superview = self;
    // Rebuild the desktop order from the kit's: simple and always right.
    for (id each : list)
        data->view->AddSubview(ViewData(each)->view.get());
    subData->SyncDesktopFrame();
}

void ViewAddSubview(id self, SEL, id sub)
{
    AddSubviewAt(self, sub, 1, nil);
}

void ViewAddSubviewPositioned(id self, SEL, id sub, int place, id other)
{
    AddSubviewAt(self, sub, place, other);
}

BOOL ViewNo(id, SEL)
{
    return NO;
}

BOOL ViewYes(id, SEL)
{
    return YES;
}

BOOL ViewIsHidden(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsHidden() ? YES : NO;
}

void ViewSetHidden(id self, SEL, BOOL hidden)
{
    CViewData* data = ViewData(self);
    if (!data || data->view->IsHidden() == (hidden == YES))
        return;
    data->view->SetHidden(hidden == YES);
    objc_msgSend(self, S(hidden ? "viewDidHide:" : "viewDidUnhide:"), static_cast<id>(nullptr));
}

BOOL ViewIsHiddenOrHasHiddenAncestor(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsHiddenOrHasHiddenAncestor() ? YES : NO;
}

void ViewNothingObject(id, SEL, id)
{
}

void ViewNothing(id, SEL)
{
}

void ViewSetNeedsDisplay(id self, SEL, BOOL flag)
{
    CViewData* data = ViewData(self);
    if (data && flag)
        data->view->SetNeedsDisplay();
}

void ViewSetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    CViewData* data = ViewData(self);
    if (!data)
        return;
    double top = rect.origin.y;
    if (!IsFlipped(self))
        top = data->Height() - (double(rect.origin.y) + rect.size.height);
    const int32_t left = int32_t(std::floor(rect.origin.x));
    const int32_t upper = int32_t(std::floor(top));
    data->view->SetNeedsDisplay(D::Rect{left, upper, int32_t(std::ceil(rect.origin.x + rect.size.width)) - left,
        int32_t(std::ceil(top + rect.size.height)) - upper});
}

void ViewDisplayIfNeeded(id self, SEL)
{
    CViewData* data = ViewData(self);
    if (data && data->view->GetWindow())
        data->view->GetWindow()->Display();
}

void ViewSetAlphaValue(id self, SEL, float alpha)
{
    if (CViewData* data = ViewData(self))
        data->view->SetAlpha(alpha);
}

float ViewAlphaValue(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? data->view->GetAlpha() : 0.0f;
}

void ViewSetPostsFrameChanged(id self, SEL, BOOL flag)
{
    if (CViewData* data = ViewData(self))
        data->postsFrameChanged = flag == YES;
}

// Converts a point of view (window base coordinates for nil) to window content pixels.
CPixel ToWindowPixel(id view, NSPoint p, id window)
{
    if (CViewData* data = ViewData(view))
        return data->ToWindow(data->ToPixel(p));
    const D::Window* desktop = DesktopWindowOf(window);
    const double height = desktop ? desktop->GetBackingSize().height : 0;
    return CPixel{p.x, (height > 1 ? height - 1 : 0) - p.y};
}

NSPoint FromWindowPixel(id view, CPixel p, id window)
{
    if (CViewData* data = ViewData(view))
        return data->FromPixel(data->FromWindow(p));
    const D::Window* desktop = DesktopWindowOf(window);
    const double height = desktop ? desktop->GetBackingSize().height : 0;
    return NSPoint{float(p.x), float((height > 1 ? height - 1 : 0) - p.y)};
}

NSPoint ViewConvertPointFromView(id self, SEL, NSPoint p, id other)
{
    const id window = ViewWindow(self, nullptr);
    return FromWindowPixel(self, ToWindowPixel(other, p, window), window);
}

NSPoint ViewConvertPointToView(id self, SEL, NSPoint p, id other)
{
    const id window = ViewWindow(self, nullptr);
    return FromWindowPixel(other, ToWindowPixel(self, p, window), window);
}

id ViewHitTest(id self, SEL selector, NSPoint p)
{
    CViewData* data = ViewData(self);
    if (!data || data->view->IsHidden())
        return nil;
    // p is in the superview's coordinates: find its pixel in this view.
    CPixel local;
    if (CViewData* parent = ViewData(data->superview)) {
        const CPixel inParent = parent->ToPixel(p);
        const D::Rect f = data->view->GetFrame();
        local = CPixel{inParent.x - f.x, inParent.y - f.y};
    } else {
        const double flip = data->Height() > 1 ? data->Height() - 1 : 0;
        local = CPixel{p.x, flip - p.y};
    }
    const D::Rect f = data->view->GetFrame();
    if (local.x < 0 || local.y < 0 || local.x >= f.width || local.y >= f.height)
        return nil;
    const NSPoint own = data->FromPixel(local);
    for (auto it = data->subviews.rbegin(); it != data->subviews.rend(); ++it)
        if (const id hit = objc_msgSend<id>(*it, selector, own))
            return hit;
    return self;
}

void ViewAddTrackingArea(id self, SEL, id area)
{
    CViewData* data = ViewData(self);
    CTrackingData* tracking = Data<CTrackingData>(area);
    if (!data || !tracking)
        return;
    data->trackingAreas.push_back(Retain(area));
    D::Rect rect = data->view->GetBounds();
    if (!(tracking->options & kTrackingInVisibleRect)) {
        const CPixel corner = data->ToPixel(NSPoint{tracking->rect.origin.x,
            IsFlipped(self) ? tracking->rect.origin.y : tracking->rect.origin.y + tracking->rect.size.height - 1});
        rect = D::Rect{
            Near(corner.x), Near(corner.y), Near(tracking->rect.size.width), Near(tracking->rect.size.height)};
    }
    tracking->tag = data->view->AddTrackingRect(rect);
}

void ViewRemoveTrackingArea(id self, SEL, id area)
{
    CViewData* data = ViewData(self);
    CTrackingData* tracking = Data<CTrackingData>(area);
    if (!data || !tracking)
        return;
    auto& list = data->trackingAreas;
    const auto found = std::find(list.begin(), list.end(), area);
    if (found == list.end())
        return;
    list.erase(found);
    data->view->RemoveTrackingRect(tracking->tag);
    Release(area);
}

int ViewAddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    CViewData* data = ViewData(self);
    if (!data)
        return 0;
    double top = rect.origin.y;
    if (!IsFlipped(self))
        top = data->Height() - (double(rect.origin.y) + rect.size.height);
    const D::Rect desktopRect{Near(rect.origin.x), Near(top), Near(rect.size.width), Near(rect.size.height)};
    return data->view->AddToolTipRect(desktopRect, [self, owner, userData]() -> std::string {
        CViewData* viewData = ViewData(self);
        if (!viewData)
            return std::string();
        const D::Point screen = D::Desktop::Get().GetPointer();
        const D::Point local = viewData->view->FromScreen(screen);
        const NSPoint point = viewData->FromPixel(CPixel{double(local.x), double(local.y)});
        static const SEL ask = S("view:stringForToolTip:point:userData:");
        const id text = objc_msgSend<id>(owner, ask, self, 0, point, userData);
        return Utf8Of(text);
    });
}

void ViewRemoveToolTip(id self, SEL, int tag)
{
    if (CViewData* data = ViewData(self))
        data->view->RemoveToolTip(tag);
}

// ---- Drawing context ----

class CGraphicsContextData : public CKitData
{
public:
    const D::DrawContext* target = nullptr;
    NativeContextRef port = nullptr;
    NSRect dirty{};
    ~CGraphicsContextData() override
    {
        if (port)
            NativeContextRelease(port);
    }
};

thread_local id t_currentContext = nil;

id GraphicsCurrentContext(id, SEL)
{
    return t_currentContext;
}

void* GraphicsPort(id self, SEL)
{
    CGraphicsContextData* data = Data<CGraphicsContextData>(self);
    return data ? data->port : nullptr;
}

void CViewData::Draw(D::View&, const D::DrawContext& context)
{
    const id previous = t_currentContext;
    const id current = AllocInit(objc_getClass("NSGraphicsContext"));
    CGraphicsContextData* contextData = new CGraphicsContextData;
    SetData(current, contextData);
    t_currentContext = current;
    const D::Rect clip = context.clip;
    const bool flipped = IsFlipped(self);
    NSRect dirty{{float(clip.x), float(clip.y)}, {float(clip.width), float(clip.height)}};
    if (!flipped)
        dirty.origin.y = float(Height() - (clip.y + clip.height));
    contextData->dirty = dirty;
    // A context over the window's pixels whose user space is the view's own.
    NativeContextRef port = NativeContextCreateWindow(
        context.pixels, context.bufferSize.width, context.bufferSize.height, context.stride);
    if (port) {
        const double viewHeight = view->GetFrame().height;
        NativeContextTranslateCTM(
            port, context.origin.x, double(context.bufferSize.height) - (context.origin.y + viewHeight));
        if (flipped) {
            NativeContextTranslateCTM(port, 0, viewHeight);
            NativeContextScaleCTM(port, 1, -1);
        }
        NativeContextClipToRect(port, NativeRect{dirty.origin.x, dirty.origin.y, dirty.size.width, dirty.size.height});
    }
    contextData->port = port;
    contextData->target = &context;
    static const SEL lockFocus = S("lockFocus");
    static const SEL drawRect = S("drawRect:");
    objc_msgSend(self, lockFocus);
    objc_msgSend(self, drawRect, dirty);
    t_currentContext = previous;
    Release(current);
}

void ViewGetRectsBeingDrawn(id, SEL, const NSRect** rects, int* count)
{
    CGraphicsContextData* data = Data<CGraphicsContextData>(t_currentContext);
    static thread_local NSRect rect;
    if (rects)
        *rects = data ? &(rect = data->dirty) : nullptr;
    if (count)
        *count = data ? 1 : 0;
}

// ---- Event delivery ----

bool CViewData::HandleEvent(D::View&, const D::Event& event)
{
    const id window = WindowOfDesktopWindow(view->GetWindow());
    const id nsEvent = NewEvent(event, window);
    void* pool = objc_autoreleasePoolPush();
    Retain(self);
    t_unhandled = false;
    const char* selector = nullptr;
    switch (event.type) {
    case D::kEventLeftMouseDown: selector = "mouseDown:"; break;
    case D::kEventLeftMouseUp: selector = "mouseUp:"; break;
    case D::kEventRightMouseDown: selector = "rightMouseDown:"; break;
    case D::kEventRightMouseUp: selector = "rightMouseUp:"; break;
    case D::kEventLeftMouseDragged: selector = "mouseDragged:"; break;
    case D::kEventRightMouseDragged: selector = "rightMouseDragged:"; break;
    case D::kEventOtherMouseDown: selector = "otherMouseDown:"; break;
    case D::kEventOtherMouseUp: selector = "otherMouseUp:"; break;
    case D::kEventOtherMouseDragged: selector = "otherMouseDragged:"; break;
    case D::kEventKeyDown: selector = "keyDown:"; break;
    case D::kEventKeyUp: selector = "keyUp:"; break;
    case D::kEventFlagsChanged: selector = "flagsChanged:"; break;
    case D::kEventScrollWheel: selector = "scrollWheel:"; break;
    default: break;
    }
    if (selector) {
        objc_msgSend(self, S(selector), nsEvent);
    } else {
        // Tracking: to the owners of the view's tracking areas.
        std::vector<id> areas = trackingAreas;
        for (id area : areas)
            Retain(area);
        for (id area : areas) {
            CTrackingData* tracking = Data<CTrackingData>(area);
            if (!tracking)
                continue;
            if (event.type == D::kEventMouseMoved && (tracking->options & kTrackingMoved))
                objc_msgSend(tracking->owner, S("mouseMoved:"), nsEvent);
            else if (event.type == D::kEventMouseEntered && (tracking->options & kTrackingEnteredExited))
                objc_msgSend(tracking->owner, S("mouseEntered:"), nsEvent);
            else if (event.type == D::kEventMouseExited && (tracking->options & kTrackingEnteredExited))
                objc_msgSend(tracking->owner, S("mouseExited:"), nsEvent);
            if (event.type == D::kEventMouseEntered && (tracking->options & kTrackingCursorUpdate))
                objc_msgSend(tracking->owner, S("cursorUpdate:"), nsEvent);
        }
        for (id area : areas)
            Release(area);
    }
    const bool handled = !t_unhandled;
    Release(self);
    objc_autoreleasePoolPop(pool);
    Release(nsEvent);
    return handled;
}

// ---- Windows ----

class CWindowData : public CKitData, public D::IWindowDelegate
{
public:
    id self = nil;
    std::unique_ptr<D::Window> window;
    id contentView = nil;
    bool releasedWhenClosed = true;
    bool closed = false;
    uint32_t styleMask = 0;
    id defaultButtonCell = nil;
    id firstResponder = nil;
    std::map<int, id> standardButtons;
    D::Size lastSize;

    ~CWindowData() override
    {
        for (auto& button : standardButtons)
            Release(button.second);
        if (window) {
            window->SetDelegate(nullptr);
            window->SetContentView(nullptr);
        }
        window.reset();
        Release(contentView);
    }

    // IWindowDelegate
    bool HandleKeyEvent(D::Window&, const D::Event& event) override
    {
        const id nsEvent = NewEvent(event, self);
        t_unhandled = false;
        objc_msgSend(self, S(event.type == D::kEventKeyUp ? "keyUp:" : "keyDown:"), nsEvent);
        Release(nsEvent);
        return !t_unhandled;
    }
    void KeyChanged(D::Window&, bool isKey) override
    {
        objc_msgSend(self, S(isKey ? "becomeKeyWindow" : "resignKeyWindow"));
    }
    void FrameChanged(D::Window& changed) override
    {
        const D::Rect f = changed.GetFrame();
        if (f.width != lastSize.width || f.height != lastSize.height) {
            lastSize = D::Size{f.width, f.height};
            Post("NSWindowDidResizeNotification", self);
        }
    }
    void Closed(D::Window&) override { }
};

CWindowData* WindowData(id window)
{
    return Data<CWindowData>(window);
}

int32_t TitleHeight(uint32_t style)
{
    return (style & 1) ? D::Window::kTitleBarHeight : 0;
}

NSRect CocoaFrameOf(const D::Rect& f)
{
    return NSRect{{float(f.x), ScreenHeight() - float(f.y + f.height)}, {float(f.width), float(f.height)}};
}

D::Rect DesktopFrameOf(NSRect r)
{
    return D::Rect{Near(r.origin.x), Near(ScreenHeight() - (double(r.origin.y) + r.size.height)), Near(r.size.width),
        Near(r.size.height)};
}

void WindowSetContentView(id self, SEL, id view);

id WindowInitWithContentRect(id self, SEL, NSRect content, uint32_t style, uint32_t, BOOL)
{
    CWindowData* data = new CWindowData;
    data->self = self;
    data->styleMask = style;
    const D::Rect desktopContent = DesktopFrameOf(content);
    data->window.reset(new D::Window(desktopContent, (style & 1) != 0, data));
    data->window->SetUserData(self);
    const D::Rect f = data->window->GetFrame();
    data->lastSize = D::Size{f.width, f.height};
    SetData(self, data);
    const id view = objc_msgSend<id>(
        objc_msgSendClass<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"), NSRect{{0, 0}, content.size});
    WindowSetContentView(self, nullptr, view);
    Release(view);
    return self;
}

NSRect WindowFrame(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? CocoaFrameOf(data->window->GetFrame()) : NSRect{};
}

void WindowSetFrameDisplay(id self, SEL, NSRect frame, BOOL)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetFrame(DesktopFrameOf(frame));
}

void WindowSetFrameOrigin(id self, SEL, NSPoint origin)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    NSRect frame = CocoaFrameOf(data->window->GetFrame());
    frame.origin = origin;
    data->window->SetFrame(DesktopFrameOf(frame));
}

NSRect ContentRectFor(NSRect frame, uint32_t style)
{
    frame.size.height -= float(TitleHeight(style));
    return frame;
}

NSRect WindowContentRectForFrameRect(id self, SEL, NSRect frame)
{
    CWindowData* data = WindowData(self);
    return ContentRectFor(frame, data ? data->styleMask : 0);
}

NSRect WindowClassContentRectForFrameRect(id, SEL, NSRect frame, uint32_t style)
{
    return ContentRectFor(frame, style);
}

void WindowSetContentView(id self, SEL, id view)
{
    CWindowData* data = WindowData(self);
    if (!data || view == data->contentView)
        return;
    Retain(view);
    ViewRemoveFromSuperview(view, nullptr);
    const id old = data->contentView;
    data->contentView = view;
    CViewData* viewData = ViewData(view);
    data->window->SetContentView(viewData ? viewData->view.get() : nullptr);
    if (viewData) {
        const D::Rect f = viewData->view->GetFrame();
        viewData->SetFrame(NSRect{{0, 0}, {float(f.width), float(f.height)}});
    }
    Release(old);
}

void WindowSetContentSize(id self, SEL, NSSize size)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    D::Rect f = data->window->GetFrame();
    f.width = Near(size.width);
    f.height = Near(size.height) + TitleHeight(data->styleMask);
    data->window->SetFrame(f);
}

void WindowOrderFront(id self, SEL, id)
{
    if (CWindowData* data = WindowData(self)) {
        data->closed = false;
        data->window->OrderFront();
    }
}

void WindowOrderOut(id self, SEL, id)
{
    if (CWindowData* data = WindowData(self))
        data->window->OrderOut();
}

void WindowMakeKeyWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (data && objc_msgSend<BOOL>(self, S("canBecomeKeyWindow")))
        data->window->MakeKey();
}

void WindowMakeKeyAndOrderFront(id self, SEL, id sender)
{
    WindowOrderFront(self, nullptr, sender);
    WindowMakeKeyWindow(self, nullptr);
}

BOOL WindowIsKeyWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data && data->window->IsKey() ? YES : NO;
}

BOOL WindowIsVisible(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data && data->window->IsVisible() ? YES : NO;
}

void WindowClose(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (!data || data->closed)
        return;
    data->closed = true;
    Retain(self);
    Post("NSWindowWillCloseNotification", self);
    if (CWindowData* still = WindowData(self)) {
        if (D::Desktop::Get().GetKeyWindow() == still->window.get())
            D::Desktop::Get().SetKeyWindow(nullptr);
        still->window->Close();
        if (still->releasedWhenClosed)
            Release(self);
    }
    Release(self);
}

void WindowSetReleasedWhenClosed(id self, SEL, BOOL flag)
{
    if (CWindowData* data = WindowData(self))
        data->releasedWhenClosed = flag == YES;
}

id WindowParentWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? WindowOfDesktopWindow(data->window->GetParentWindow()) : nil;
}

void WindowAddChildWindow(id self, SEL, id child, int)
{
    CWindowData* data = WindowData(self);
    CWindowData* childData = WindowData(child);
    if (data && childData)
        data->window->AddChildWindow(childData->window.get());
}

void WindowRemoveChildWindow(id self, SEL, id child)
{
    CWindowData* data = WindowData(self);
    CWindowData* childData = WindowData(child);
    if (data && childData)
        data->window->RemoveChildWindow(childData->window.get());
}

void WindowSetParentWindow(id self, SEL, id parent)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    if (D::Window* old = data->window->GetParentWindow())
        old->RemoveChildWindow(data->window.get());
    if (CWindowData* parentData = WindowData(parent))
        parentData->window->AddChildWindow(data->window.get());
}

int WindowLevel(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? data->window->GetLevel() : 0;
}

void WindowSetLevel(id self, SEL, int level)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetLevel(level);
}

float WindowAlphaValue(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? data->window->GetAlpha() : 0.0f;
}

void WindowSetAlphaValue(id self, SEL, float alpha)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetAlpha(alpha);
}

id WindowTitle(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? Autorelease(NewString(data->window->GetTitle().c_str())) : nil;
}

void WindowSetTitle(id self, SEL, id title)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetTitle(Utf8Of(title));
}

id WindowFirstResponder(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return nil;
    if (D::View* view = data->window->GetFirstResponder())
        return ViewOfDesktopView(view);
    return self;
}

thread_local bool t_kitFocusChange = false;

BOOL WindowMakeFirstResponder(id self, SEL, id responder)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return NO;
    const id old = WindowFirstResponder(self, nullptr);
    if (old == responder)
        return YES;
    if (old && old != self && !objc_msgSend<BOOL>(old, S("resignFirstResponder")))
        return NO;
    CViewData* viewData = ViewData(responder);
    if (responder && responder != self && !objc_msgSend<BOOL>(responder, S("becomeFirstResponder"))) {
        data->window->MakeFirstResponder(nullptr);
        return NO;
    }
    t_kitFocusChange = true;
    data->window->MakeFirstResponder(viewData ? viewData->view.get() : nullptr);
    t_kitFocusChange = false;
    return YES;
}

bool CViewData::AcceptsFirstResponder(D::View&)
{
    if (t_kitFocusChange)
        return true;
    // A click asks: the same messages as the window's makeFirstResponder:.
    if (!objc_msgSend<BOOL>(self, S("acceptsFirstResponder")))
        return false;
    // The window's makeFirstResponder: sends the focus messages and makes the
    // change itself; the desktop's own change is then not needed.
    WindowMakeFirstResponder(WindowOfDesktopWindow(view->GetWindow()), nullptr, self);
    return false;
}

NSPoint WindowConvertBaseToScreen(id self, SEL, NSPoint p)
{
    const NSRect frame = WindowFrame(self, nullptr);
    return NSPoint{frame.origin.x + p.x, frame.origin.y + p.y};
}

NSPoint WindowConvertScreenToBase(id self, SEL, NSPoint p)
{
    const NSRect frame = WindowFrame(self, nullptr);
    return NSPoint{p.x - frame.origin.x, p.y - frame.origin.y};
}

id WindowStandardButton(id self, SEL, int kind)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return nil;
    id& button = data->standardButtons[kind];
    if (!button)
        button = objc_msgSend<id>(
            objc_msgSendClass<id>(objc_getClass("NSButton"), S("alloc")), S("initWithFrame:"), NSRect{});
    return button;
}

void WindowCenter(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    D::Rect f = data->window->GetFrame();
    const D::Size screen = D::Desktop::Get().GetScreenSize();
    f.x = (screen.width - f.width) / 2;
    f.y = (screen.height - f.height) / 2;
    data->window->SetFrame(f);
}

void WindowNothingBool(id, SEL, BOOL)
{
}

void WindowSetDefaultButtonCell(id self, SEL, id cell)
{
    if (CWindowData* data = WindowData(self))
        data->defaultButtonCell = cell;
}

BOOL WindowCanBecomeKey(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data && (data->styleMask & 1) ? YES : NO;
}

// ---- Application and modal loops ----

struct CModalSession
{
    id window;
    bool stopped = false;
    int code = kModalResponseStop;
};

std::vector<CModalSession*> g_sessions;
std::function<void(id)> g_modalHook;

int AppRunModalForWindow(id, SEL, id window)
{
    CModalSession session{window};
    g_sessions.push_back(&session);
    int result = kModalResponseAbort;
    for (int turn = 0; turn < 100000; ++turn) {
        if (!g_modalHook)
            break;
        g_modalHook(window);
        D::RunLoop::Current()->RunPending();
        if (session.stopped) {
            result = session.code;
            break;
        }
    }
    g_sessions.erase(std::remove(g_sessions.begin(), g_sessions.end(), &session), g_sessions.end());
    return result;
}

void AppStopModal(id, SEL)
{
    if (!g_sessions.empty())
        g_sessions.back()->stopped = true;
}

void AppStopModalWithCode(id, SEL, int code)
{
    if (!g_sessions.empty()) {
        g_sessions.back()->stopped = true;
        g_sessions.back()->code = code;
    }
}

id AppShared(id, SEL)
{
    static id app = AllocInit(objc_getClass("NSApplication"));
    return app;
}

// ---- The application's event queue ----

// Events posted and not delivered yet, front first; the GUI thread's run loop drains them.
std::deque<id> g_postedEvents;
bool g_drainScheduled = false;

// Keys go where the desktop sends typed keys: the key window's first responder, up the
// superviews, then the window. Only keys are posted here; other events are dropped.
void AppSendEvent(id, SEL, id event)
{
    CEventData* data = EventData(event);
    if (!data)
        return;
    const D::Event& e = data->event;
    if (e.type != D::kEventKeyDown && e.type != D::kEventKeyUp && e.type != D::kEventFlagsChanged)
        return;
    D::Window* window = D::Desktop::Get().GetKeyWindow();
    if (!window)
        return;
    for (D::View* v = window->GetFirstResponder(); v; v = v->GetSuperview())
        if (v->GetDelegate() && v->GetDelegate()->HandleEvent(*v, e))
            return;
    if (window->GetDelegate())
        window->GetDelegate()->HandleKeyEvent(*window, e);
}

void ScheduleDrain();

// Delivers the events queued when the turn began; those posted meanwhile wait for the next turn,
// so an event that posts itself again cannot hold the loop.
void DrainPostedEvents()
{
    g_drainScheduled = false;
    for (size_t n = g_postedEvents.size(); n > 0 && !g_postedEvents.empty(); --n) {
        const id event = g_postedEvents.front();
        g_postedEvents.pop_front();
        objc_msgSend(AppShared(nil, nullptr), S("sendEvent:"), event);
        Release(event);
    }
    if (!g_postedEvents.empty())
        ScheduleDrain();
}

void ScheduleDrain()
{
    if (g_drainScheduled)
        return;
    g_drainScheduled = true;
    D::RunLoop::Current()->Post(DrainPostedEvents);
}

void AppPostEventAtStart(id, SEL, id event, BOOL atStart)
{
    if (!event)
        return;
    Retain(event);
    if (atStart)
        g_postedEvents.push_front(event);
    else
        g_postedEvents.push_back(event);
    ScheduleDrain();
}

// ---- Screens ----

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

// ---- Cursors ----

class CCursorData : public CKitData
{
public:
    NativeCursorRef cursor = nullptr;
    ~CCursorData() override
    {
        if (cursor)
            NativeCursorRelease(cursor);
    }
};

id CursorOfKind(NativeCursorKind kind)
{
    static std::map<int, id>& cursors = *new std::map<int, id>;
    id& cursor = cursors[kind];
    if (!cursor) {
        cursor = AllocInit(objc_getClass("NSCursor"));
        CCursorData* data = new CCursorData;
        data->cursor = NativeCursorCreateSystem(kind);
        SetData(cursor, data);
    }
    return cursor;
}

template <NativeCursorKind K>
id CursorClassMethod(id, SEL)
{
    return CursorOfKind(K);
}

// The cursor object last made current, while the desktop still shows its handle.
id g_currentCursor = nil;

id CursorCurrent(id, SEL)
{
    const NativeCursorRef current = D::Desktop::Get().GetCurrentCursor();
    CCursorData* data = Data<CCursorData>(g_currentCursor);
    if (data && data->cursor == current)
        return g_currentCursor;
    return CursorOfKind(current ? NativeCursorGetKind(current) : kNativeCursorArrow);
}

void CursorSet(id self, SEL)
{
    if (CCursorData* data = Data<CCursorData>(self)) {
        D::Desktop::Get().SetCurrentCursor(data->cursor);
        g_currentCursor = self;
    }
}

id CursorFor(NativeCursorRef handle)
{
    static std::map<NativeCursorRef, id>& cursors = *new std::map<NativeCursorRef, id>;
    if (!handle)
        return nil;
    id& cursor = cursors[handle];
    if (!cursor) {
        cursor = AllocInit(objc_getClass("NSCursor"));
        CCursorData* data = new CCursorData;
        data->cursor = NativeCursorRetain(handle);
        SetData(cursor, data);
    }
    return cursor;
}

// ---- Colours ----

class CColorData : public CKitData
{
public:
    float r = 0, g = 0, b = 0, a = 1;
};

id NewColor(id cls, float r, float g, float b, float a)
{
    const id color = AllocInit(reinterpret_cast<Class>(cls));
    CColorData* data = new CColorData;
    data->r = r;
    data->g = g;
    data->b = b;
    data->a = a;
    SetData(color, data);
    return color;
}

id ColorCalibrated(id cls, SEL, float r, float g, float b, float a)
{
    return Autorelease(NewColor(cls, r, g, b, a));
}

id ColorText(id cls, SEL)
{
    return Autorelease(NewColor(cls, 0, 0, 0, 1));
}

id ColorTextBackground(id cls, SEL)
{
    return Autorelease(NewColor(cls, 1, 1, 1, 1));
}

id ColorUsingSpace(id self, SEL, id name)
{
    const std::string space = Utf8Of(name);
    return space == "NSCalibratedRGBColorSpace" || space == "NSDeviceRGBColorSpace" ? self : nil;
}

// ---- Alerts ----

class CAlertData : public CKitData
{
public:
    std::string message;
    std::string informative;
    int style = 0;
};

CAlertData& AlertData(id self)
{
    return EnsureData<CAlertData>(self);
}

void AlertSetInformative(id self, SEL, id text)
{
    AlertData(self).informative = Utf8Of(text);
}

void AlertSetMessage(id self, SEL, id text)
{
    AlertData(self).message = Utf8Of(text);
}

void AlertSetStyle(id self, SEL, int style)
{
    AlertData(self).style = style;
}

int AlertRunModal(id self, SEL)
{
    const CAlertData& data = AlertData(self);
    return 1000 + D::Desktop::Get().RunAlert(data.style, data.message, data.informative);
}

// ---- Tracking areas ----

id TrackingInit(id self, SEL, NSRect rect, uint32_t options, id owner, id)
{
    CTrackingData* data = new CTrackingData;
    data->rect = rect;
    data->options = options;
    data->owner = owner;
    SetData(self, data);
    return self;
}

// A getter and a setter of one field of an object's state.
template <class D, class V, V D::*Field, D& (*State)(id)>
V GetField(id self, SEL)
{
    return State(self).*Field;
}

template <class D, class V, V D::*Field, D& (*State)(id)>
void SetField(id self, SEL, V value)
{
    State(self).*Field = value;
}

// ---- Menus ----

class CMenuItemData : public CKitData
{
public:
    std::string title;
    id target = nil;
    SEL action = nullptr;
    bool enabled = true;
    int state = 0;
    id submenu = nil;
    bool separator = false;
    ~CMenuItemData() override { Release(submenu); }
};

class CMenuData : public CKitData
{
public:
    std::string title;
    std::vector<id> items;
    bool autoenables = true;
    ~CMenuData() override
    {
        for (id item : items)
            Release(item);
    }
};

CMenuItemData& ItemData(id self)
{
    return EnsureData<CMenuItemData>(self);
}

CMenuData& MenuData(id self)
{
    return EnsureData<CMenuData>(self);
}

void MenuSetTitle(id self, SEL, id title)
{
    MenuData(self).title = Utf8Of(title);
}

id MenuTitle(id self, SEL)
{
    return Autorelease(NewString(MenuData(self).title.c_str()));
}

void MenuSetAutoenables(id self, SEL, BOOL flag)
{
    MenuData(self).autoenables = flag == YES;
}

void MenuAddItem(id self, SEL, id item)
{
    if (item)
        MenuData(self).items.push_back(Retain(item));
}

id MenuAddItemWithTitle(id self, SEL, id title, SEL action, id)
{
    const id item = AllocInit(objc_getClass("NSMenuItem"));
    CMenuItemData& data = ItemData(item);
    data.title = Utf8Of(title);
    data.action = action;
    MenuData(self).items.push_back(item);
    return item;
}

int MenuNumberOfItems(id self, SEL)
{
    return int(MenuData(self).items.size());
}

id MenuItemAtIndex(id self, SEL, int index)
{
    const std::vector<id>& items = MenuData(self).items;
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nil;
}

int MenuIndexOfItem(id self, SEL, id item)
{
    const std::vector<id>& items = MenuData(self).items;
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : int(found - items.begin());
}

void MenuSetSubmenuForItem(id, SEL, id submenu, id item)
{
    if (!item)
        return;
    CMenuItemData& data = ItemData(item);
    Retain(submenu);
    Release(data.submenu);
    data.submenu = submenu;
}

void MenuRemoveAllItems(id self, SEL)
{
    CMenuData& data = MenuData(self);
    std::vector<id> items;
    items.swap(data.items);
    for (id item : items)
        Release(item);
}

id ItemSeparator(id cls, SEL)
{
    const id item = AllocInit(reinterpret_cast<Class>(cls));
    ItemData(item).separator = true;
    ItemData(item).enabled = false;
    return Autorelease(item);
}

void ItemSetEnabled(id self, SEL, BOOL flag)
{
    ItemData(self).enabled = flag == YES;
}

BOOL ItemIsEnabled(id self, SEL)
{
    return ItemData(self).enabled ? YES : NO;
}

void ItemSetState(id self, SEL, int state)
{
    ItemData(self).state = state;
}

int ItemState(id self, SEL)
{
    return ItemData(self).state;
}

id ItemTitle(id self, SEL)
{
    return Autorelease(NewString(ItemData(self).title.c_str()));
}

id ItemSubmenu(id self, SEL)
{
    return ItemData(self).submenu;
}

BOOL ItemIsSeparator(id self, SEL)
{
    return ItemData(self).separator ? YES : NO;
}

std::deque<std::vector<int>> g_menuAnswers;
int g_menusShown = 0;

// Pops a menu up: follows the next scripted answer and sends the chosen
// item's action; answers the chosen item, or nil when dismissed.
id TrackMenu(id menu)
{
    ++g_menusShown;
    std::vector<int> path;
    if (!g_menuAnswers.empty()) {
        path = g_menuAnswers.front();
        g_menuAnswers.pop_front();
    }
    id item = nil;
    for (size_t i = 0; i < path.size() && menu; ++i) {
        item = MenuItemAtIndex(menu, nullptr, path[i]);
        if (!item)
            return nil;
        menu = i + 1 < path.size() ? ItemData(item).submenu : nil;
    }
    if (!item)
        return nil;
    const CMenuItemData& data = ItemData(item);
    if (data.separator || !data.enabled || data.submenu)
        return nil;
    Retain(item);
    if (data.action)
        objc_msgSend(data.target, data.action, item);
    Release(item);
    return item;
}

// NSPopUpButtonCell: a menu shown at a rectangle of a view.
class CPopUpCellData : public CKitData
{
public:
    id menu = nil;
    int selected = -1;
    ~CPopUpCellData() override { Release(menu); }
};

CPopUpCellData& CellData(id self)
{
    return EnsureData<CPopUpCellData>(self);
}

id CellInitTextCell(id self, SEL, id, BOOL)
{
    CellData(self);
    return self;
}

void CellSetMenu(id self, SEL, id menu)
{
    CPopUpCellData& data = CellData(self);
    Retain(menu);
    Release(data.menu);
    data.menu = menu;
}

void CellSelectItemAtIndex(id self, SEL, int index)
{
    CellData(self).selected = index;
}

void CellPerformClick(id self, SEL, NSRect, id)
{
    TrackMenu(CellData(self).menu);
}

// ---- Open and save panels ----

struct CPanelAnswer
{
    bool confirm;
    std::string path;
};

std::deque<CPanelAnswer> g_panelAnswers;
PanelRun g_lastPanel;

class CSavePanelData : public CKitData
{
public:
    std::string title;
    std::string filename;
    std::vector<std::string> types;
    bool typesGiven = false;
};

CSavePanelData& PanelData(id self)
{
    return EnsureData<CSavePanelData>(self);
}

void PanelSetTitle(id self, SEL, id title)
{
    PanelData(self).title = title ? Utf8Of(title) : "";
}

std::vector<std::string> TypesOf(id array)
{
    std::vector<std::string> types;
    const uint32_t count = objc_msgSend<uint32_t>(array, S("count"));
    for (uint32_t i = 0; i < count; ++i)
        types.push_back(Utf8Of(objc_msgSend<id>(array, S("objectAtIndex:"), i)));
    return types;
}

void PanelSetAllowedFileTypes(id self, SEL, id types)
{
    CSavePanelData& data = PanelData(self);
    data.typesGiven = types != nil;
    data.types = TypesOf(types);
}

int RunPanel(id self, int kind, id directory, id file, bool typesGiven, const std::vector<std::string>& types)
{
    CSavePanelData& data = PanelData(self);
    g_lastPanel = PanelRun();
    g_lastPanel.kind = kind;
    g_lastPanel.title = data.title;
    g_lastPanel.directory = Utf8Of(directory);
    g_lastPanel.file = Utf8Of(file);
    g_lastPanel.types = types;
    g_lastPanel.typesGiven = typesGiven;
    CPanelAnswer answer{false, ""};
    if (!g_panelAnswers.empty()) {
        answer = g_panelAnswers.front();
        g_panelAnswers.pop_front();
    }
    if (!answer.confirm)
        return 0;
    data.filename = answer.path;
    return 1;
}

int OpenPanelRun(id self, SEL, id directory, id file, id types)
{
    return RunPanel(self, 0, directory, file, types != nil, TypesOf(types));
}

int SavePanelRun(id self, SEL, id directory, id file)
{
    const CSavePanelData& data = PanelData(self);
    return RunPanel(self, 1, directory, file, data.typesGiven, data.types);
}

id PanelFilename(id self, SEL)
{
    return Autorelease(NewString(PanelData(self).filename.c_str()));
}

// ---- Controls ----

// A control's own state; its view data stays the view's.
class CControlState
{
public:
    id target = nil;
    SEL action = nullptr;
    std::string title;
    std::string text;
    int buttonType = 0;
    int bezelStyle = 0;
    bool allowsMixed = false;
    int state = 0;
    bool bordered = false;
    bool editing = false;
    bool scrollable = false;
    id font = nil;
    id textColor = nil;
    id backgroundColor = nil;
    id cell = nil;
    id menu = nil;
    int selected = -1;
    bool pullsDown = false;
    // Tab views and scroll views.
    std::vector<id> tabs;
    id selectedTab = nil;
    id documentView = nil;
    id clipView = nil;
    BOOL autohides = NO;
    BOOL hasHorizontal = NO;
    BOOL hasVertical = NO;
    float horizontalLine = 0;
    float verticalLine = 0;
    // Tab view items.
    std::string label;
    id itemView = nil;
    ~CControlState()
    {
        for (id tab : tabs)
            Release(tab);
        for (id object : {font, textColor, backgroundColor, cell, menu, documentView, itemView})
            Release(object);
    }
};

std::map<id, std::unique_ptr<CControlState>> g_controls;

CControlState& Control(id self)
{
    std::unique_ptr<CControlState>& state = g_controls[self];
    if (!state)
        state.reset(new CControlState);
    return *state;
}

void ControlDealloc(id self, SEL selector)
{
    g_controls.erase(self);
    ViewDealloc(self, selector);
}

void SetRetained(id& slot, id value)
{
    Retain(value);
    Release(slot);
    slot = value;
}

void ControlSetEnabled(id self, SEL, BOOL flag)
{
    if (CViewData* data = ViewData(self))
        data->view->SetEnabled(flag == YES);
}

BOOL ControlIsEnabled(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsEnabled() ? YES : NO;
}

void ControlSetFont(id self, SEL, id font)
{
    SetRetained(Control(self).font, font);
}

id ControlFont(id self, SEL)
{
    return Control(self).font;
}

id ControlCell(id self, SEL)
{
    CControlState& state = Control(self);
    if (!state.cell)
        state.cell = AllocInit(RootClass());
    return state.cell;
}

void ControlSetStringValue(id self, SEL, id text)
{
    Control(self).text = Utf8Of(text);
    if (CViewData* data = ViewData(self))
        data->view->SetNeedsDisplay();
}

id ControlStringValue(id self, SEL)
{
    return Autorelease(NewString(Control(self).text.c_str()));
}

void SendAction(id self)
{
    const CControlState& state = Control(self);
    if (state.action)
        objc_msgSend(state.target, state.action, self);
}

// Buttons.
void ButtonSetTitle(id self, SEL, id title)
{
    Control(self).title = Utf8Of(title);
}

id ButtonTitle(id self, SEL)
{
    return Autorelease(NewString(Control(self).title.c_str()));
}

void ButtonSetType(id self, SEL, int type)
{
    Control(self).buttonType = type;
}

void ButtonSetBezel(id self, SEL, int style)
{
    Control(self).bezelStyle = style;
}

int ButtonBezel(id self, SEL)
{
    return Control(self).bezelStyle;
}

int ButtonType(id self, SEL)
{
    return Control(self).buttonType;
}

void ButtonSetAllowsMixed(id self, SEL, BOOL flag)
{
    Control(self).allowsMixed = flag == YES;
}

void ButtonSetState(id self, SEL, int state)
{
    Control(self).state = state;
}

int ButtonState(id self, SEL)
{
    return Control(self).state;
}

void ButtonPerformClick(id self, SEL, id)
{
    CControlState& state = Control(self);
    // Switch and push-on-push-off buttons toggle before their action.
    if (state.buttonType == 3 || state.buttonType == 1)
        state.state = state.state == 1 ? 0 : 1;
    SendAction(self);
}

// The button tracks its click inside mouseDown:, as the system's does; a
// second press of a double click is not a click of its own.
void ButtonMouseDown(id self, SEL, id event)
{
    if (objc_msgSend<int>(event, S("clickCount")) <= 1)
        ButtonPerformClick(self, nullptr, nil);
}

void ButtonMouseUp(id, SEL, id)
{
}

// A plain look: a grey face with a darker frame.
void ControlDraw(id self, SEL, NSRect)
{
    const id context = GraphicsCurrentContext(nil, nullptr);
    NativeContextRef port = static_cast<NativeContextRef>(GraphicsPort(context, nullptr));
    CViewData* data = ViewData(self);
    if (!port || !data)
        return;
    const double w = data->frame.size.width;
    const double h = data->frame.size.height;
    NativeContextSetFillColor(port, 0.5, 0.5, 0.5, 1);
    NativeContextFillRect(port, NativeRect{0, 0, w, h});
    NativeContextSetFillColor(port, 0.87, 0.87, 0.87, 1);
    NativeContextFillRect(port, NativeRect{1, 1, w > 2 ? w - 2 : 0, h > 2 ? h - 2 : 0});
}

// Pop-up buttons.
id PopUpMenu(id self, SEL)
{
    CControlState& state = Control(self);
    if (!state.menu)
        state.menu = AllocInit(objc_getClass("NSMenu"));
    return state.menu;
}

void PopUpSetPullsDown(id self, SEL, BOOL flag)
{
    Control(self).pullsDown = flag == YES;
}

void PopUpSetAutoenables(id self, SEL, BOOL flag)
{
    objc_msgSend(PopUpMenu(self, nullptr), S("setAutoenablesItems:"), flag);
}

void PopUpAddItem(id self, SEL, id title)
{
    objc_msgSend<id>(PopUpMenu(self, nullptr), S("addItemWithTitle:action:keyEquivalent:"), title,
        static_cast<SEL>(nullptr), ConstantString(""));
}

int PopUpNumberOfItems(id self, SEL)
{
    return objc_msgSend<int>(PopUpMenu(self, nullptr), S("numberOfItems"));
}

id PopUpItemAtIndex(id self, SEL, int index)
{
    return objc_msgSend<id>(PopUpMenu(self, nullptr), S("itemAtIndex:"), index);
}

void PopUpSelectItemAtIndex(id self, SEL, int index)
{
    Control(self).selected = index;
}

int PopUpIndexOfSelected(id self, SEL)
{
    return Control(self).selected;
}

void PopUpSetObjectValue(id self, SEL, id value)
{
    Control(self).selected = objc_msgSend<int>(value, S("intValue"));
}

void PopUpMouseDown(id self, SEL, id)
{
    TrackMenu(PopUpMenu(self, nullptr));
}

// Text fields.
void FieldSetBordered(id self, SEL, BOOL flag)
{
    Control(self).bordered = flag == YES;
}

BOOL FieldIsBordered(id self, SEL)
{
    return Control(self).bordered ? YES : NO;
}

void FieldSetTextColor(id self, SEL, id color)
{
    SetRetained(Control(self).textColor, color);
}

id FieldTextColor(id self, SEL)
{
    return Control(self).textColor;
}

void FieldSetBackgroundColor(id self, SEL, id color)
{
    SetRetained(Control(self).backgroundColor, color);
}

id FieldBackgroundColor(id self, SEL)
{
    return Control(self).backgroundColor;
}

void FieldSelectText(id self, SEL, id)
{
    Control(self).selected = 1;
}

BOOL FieldIsAllSelected(id self, SEL)
{
    return Control(self).selected == 1 ? YES : NO;
}

// Tab views.
id TabItemInit(id self, SEL, id)
{
    Control(self);
    return self;
}

void TabItemSetLabel(id self, SEL, id label)
{
    Control(self).label = Utf8Of(label);
}

id TabItemLabel(id self, SEL)
{
    return Autorelease(NewString(Control(self).label.c_str()));
}

void TabItemSetView(id self, SEL, id view)
{
    SetRetained(Control(self).itemView, view);
}

id TabItemView(id self, SEL)
{
    return Control(self).itemView;
}

void TabItemDealloc(id self, SEL selector)
{
    g_controls.erase(self);
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, selector);
}

int TabCount(id self, SEL)
{
    return int(Control(self).tabs.size());
}

id TabAt(id self, SEL, int index)
{
    const std::vector<id>& tabs = Control(self).tabs;
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : nil;
}

void TabSelect(id self, SEL, id item)
{
    CControlState& state = Control(self);
    if (state.selectedTab == item)
        return;
    if (state.selectedTab)
        ViewRemoveFromSuperview(Control(state.selectedTab).itemView, nullptr);
    state.selectedTab = item;
    if (const id view = item ? Control(item).itemView : nil)
        AddSubviewAt(self, view, 1, nil);
}

id TabSelected(id self, SEL)
{
    return Control(self).selectedTab;
}

void TabAdd(id self, SEL, id item)
{
    if (item)
        Control(self).tabs.push_back(Retain(item));
}

void TabRemove(id self, SEL, id item)
{
    CControlState& state = Control(self);
    const auto found = std::find(state.tabs.begin(), state.tabs.end(), item);
    if (found == state.tabs.end())
        return;
    if (state.selectedTab == item)
        TabSelect(self, nullptr, nil);
    state.tabs.erase(found);
    Release(item);
}

// Scroll views.
id ScrollClip(id self)
{
    CControlState& state = Control(self);
    if (!state.clipView) {
        const id clip = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSClipView"), S("alloc")),
            S("initWithFrame:"), ViewBounds(self, nullptr));
        state.clipView = clip;
        AddSubviewAt(self, clip, 1, nil);
        Release(clip);
    }
    return state.clipView;
}

id ScrollContentView(id self, SEL)
{
    return ScrollClip(self);
}

void ScrollSetContentView(id self, SEL, id clip)
{
    CControlState& state = Control(self);
    if (state.clipView == clip)
        return;
    if (state.clipView)
        ViewRemoveFromSuperview(state.clipView, nullptr);
    state.clipView = clip;
    if (clip)
        AddSubviewAt(self, clip, 1, nil);
}

id ScrollDocumentView(id self, SEL)
{
    return Control(self).documentView;
}

void ScrollSetDocumentView(id self, SEL, id view)
{
    CControlState& state = Control(self);
    if (state.documentView && state.documentView != view)
        ViewRemoveFromSuperview(state.documentView, nullptr);
    SetRetained(state.documentView, view);
    if (view)
        AddSubviewAt(ScrollClip(self), view, 1, nil);
}

// Cells of text fields: only the scrolling flag matters.
void CellSetScrollable(id, SEL, BOOL)
{
}

// ---- Fonts ----

class CFontData : public CKitData
{
public:
    NativeFontRef font = nullptr;
    ~CFontData() override
    {
        if (font)
            NativeFontRelease(font);
    }
};

id FontFor(NativeFontRef font)
{
    static std::map<NativeFontRef, id>& fonts = *new std::map<NativeFontRef, id>;
    if (!font)
        return nil;
    id& object = fonts[font];
    if (!object) {
        object = AllocInit(objc_getClass("NSFont"));
        CFontData* data = new CFontData;
        data->font = NativeFontRetain(font);
        SetData(object, data);
    }
    return object;
}

// ---- OpenGL ----

OpenGLProfile g_glProfile;
std::vector<uint32_t> g_lastPixelFormat;

class CPixelFormatData : public CKitData
{
public:
    std::vector<uint32_t> attributes;
};

id PixelFormatInit(id self, SEL, const uint32_t* attributes)
{
    std::vector<uint32_t> list;
    bool accelerated = false;
    int sampleBuffers = 0;
    int samples = 0;
    for (const uint32_t* a = attributes; a && *a; ++a) {
        list.push_back(*a);
        switch (*a) {
        case 73: accelerated = true; break;
        case 55:
            list.push_back(a[1]);
            sampleBuffers = int(*++a);
            break;
        case 56:
            list.push_back(a[1]);
            samples = int(*++a);
            break;
        case 12:
            list.push_back(a[1]);
            ++a;
            break;
        default: break;
        }
    }
    const bool refused = (accelerated && !g_glProfile.accelerated)
        || (sampleBuffers > 0 && (g_glProfile.maxSamples == 0 || samples > g_glProfile.maxSamples));
    if (refused) {
        Release(self);
        return nil;
    }
    CPixelFormatData* data = new CPixelFormatData;
    data->attributes = list;
    g_lastPixelFormat = list;
    SetData(self, data);
    return self;
}

class CGLContextData : public CKitData
{
public:
    std::unique_ptr<Platform::OpenGL::OffscreenGLContext> context;
    id view = nil;
};

id GLContextInit(id self, SEL, id format, id)
{
    if (!Data<CPixelFormatData>(format)) {
        Release(self);
        return nil;
    }
    CGLContextData* data = new CGLContextData;
    data->context.reset(new Platform::OpenGL::OffscreenGLContext);
    SetData(self, data);
    return self;
}

void GLContextClearDrawable(id self, SEL)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->view = nil;
}

void GLContextMakeCurrent(id self, SEL)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->context->MakeCurrent();
}

void GLContextClearCurrent(id, SEL)
{
    Platform::OpenGL::OffscreenGLContext::ClearCurrent();
}

void GLContextSetView(id self, SEL, id view)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->view = view;
}

void GLContextUpdate(id self, SEL)
{
    CGLContextData* data = Data<CGLContextData>(self);
    CViewData* view = data ? ViewData(data->view) : nullptr;
    if (!view)
        return;
    const D::Rect frame = view->view->GetFrame();
    if (frame.width != data->context->GetWidth() || frame.height != data->context->GetHeight())
        data->context->SetSize(frame.width, frame.height);
}

// Puts the rendered picture where the view is being drawn.
void GLContextFlush(id self, SEL)
{
    CGLContextData* data = Data<CGLContextData>(self);
    if (!data)
        return;
    data->context->Flush();
    CGraphicsContextData* drawing = Data<CGraphicsContextData>(t_currentContext);
    if (!drawing || !drawing->target || !data->view || !ViewData(data->view))
        return;
    const D::DrawContext& target = *drawing->target;
    const int32_t width = data->context->GetWidth();
    const int32_t height = data->context->GetHeight();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    data->context->ReadPixels(pixels.data(), width * 4, width, height);
    for (int32_t y = target.clip.y; y < target.clip.y + target.clip.height && y < height; ++y) {
        const int32_t row = target.origin.y + y;
        if (row < 0 || row >= target.bufferSize.height)
            continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) + row * target.stride);
        for (int32_t x = target.clip.x; x < target.clip.x + target.clip.width && x < width; ++x) {
            const int32_t column = target.origin.x + x;
            if (column >= 0 && column < target.bufferSize.width)
                line[column] = pixels[size_t(y) * size_t(width) + size_t(x)];
        }
    }
}

} // namespace

void LoadAppKit()
{
    const Class notification = DefineClass("NSNotification", nullptr, true);
    AddMethod(notification, "name", DataField<&CNotificationData::name>, "@@:");
    AddMethod(notification, "object", DataField<&CNotificationData::object>, "@@:");
    const Class center = DefineClass("NSNotificationCenter", nullptr, true);
    AddClassMethod(center, "defaultCenter", CenterDefault, "@@:");
    AddMethod(center, "addObserver:selector:name:object:", CenterAddObserver, "v@:@:@@");
    AddMethod(center, "removeObserver:name:object:", CenterRemoveObserverNameObject, "v@:@@@");
    AddMethod(center, "removeObserver:", CenterRemoveObserver, "v@:@");
    AddMethod(center, "postNotificationName:object:", CenterPost, "v@:@@");

    const Class responder = DefineClass("NSResponder", nullptr, true);
    for (const char* name : {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:",
             "rightMouseDragged:", "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:", "keyDown:", "keyUp:",
             "flagsChanged:", "scrollWheel:", "mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
        AddMethod(responder, name, Unhandled, "v@:@");
    AddMethod(responder, "acceptsFirstResponder", ViewNo, "c@:");
    AddMethod(responder, "becomeFirstResponder", ViewYes, "c@:");
    AddMethod(responder, "resignFirstResponder", ViewYes, "c@:");

    const Class view = DefineClass("NSView", "NSResponder", false);
    AddMethod(view, "init", ViewInit, "@@:");
    AddMethod(view, "initWithFrame:", ViewInitWithFrame, "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "dealloc", ViewDealloc, "v@:");
    AddMethod(view, "frame", DataField<&CViewData::frame>, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(view, "bounds", ViewBounds, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(view, "setFrame:", ViewSetFrame, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "setFrameOrigin:", ViewSetFrameOrigin, "v@:{_NSPoint=ff}");
    AddMethod(view, "setFrameSize:", ViewSetFrameSize, "v@:{_NSSize=ff}");
    AddMethod(view, "superview", DataField<&CViewData::superview>, "@@:");
    AddMethod(view, "subviews", ViewSubviews, "@@:");
    AddMethod(view, "window", ViewWindow, "@@:");
    AddMethod(view, "addSubview:", ViewAddSubview, "v@:@");
    AddMethod(view, "addSubview:positioned:relativeTo:", ViewAddSubviewPositioned, "v@:@i@");
    AddMethod(view, "removeFromSuperview", ViewRemoveFromSuperview, "v@:");
    AddMethod(view, "isFlipped", ViewNo, "c@:");
    AddMethod(view, "isOpaque", ViewNo, "c@:");
    AddMethod(view, "canBecomeKeyView", ViewYes, "c@:");
    AddMethod(view, "isHidden", ViewIsHidden, "c@:");
    AddMethod(view, "setHidden:", ViewSetHidden, "v@:c");
    AddMethod(view, "isHiddenOrHasHiddenAncestor", ViewIsHiddenOrHasHiddenAncestor, "c@:");
    AddMethod(view, "viewDidHide:", ViewNothingObject, "v@:@");
    AddMethod(view, "viewDidUnhide:", ViewNothingObject, "v@:@");
    AddMethod(view, "viewDidMoveToWindow", ViewNothing, "v@:");
    AddMethod(view, "setNeedsDisplay:", ViewSetNeedsDisplay, "v@:c");
    AddMethod(view, "setNeedsDisplayInRect:", ViewSetNeedsDisplayInRect, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "displayIfNeeded", ViewDisplayIfNeeded, "v@:");
    AddMethod(view, "lockFocus", ViewNothing, "v@:");
    AddMethod(view, "drawRect:", ViewNothingObject, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(view, "getRectsBeingDrawn:count:", ViewGetRectsBeingDrawn, "v@:^^{_NSRect}^i");
    AddMethod(view, "setAlphaValue:", ViewSetAlphaValue, "v@:f");
    AddMethod(view, "alphaValue", ViewAlphaValue, "f@:");
    AddMethod(view, "setPostsFrameChangedNotifications:", ViewSetPostsFrameChanged, "v@:c");
    AddMethod(view, "convertPoint:fromView:", ViewConvertPointFromView, "{_NSPoint=ff}@:{_NSPoint=ff}@");
    AddMethod(view, "convertPoint:toView:", ViewConvertPointToView, "{_NSPoint=ff}@:{_NSPoint=ff}@");
    AddMethod(view, "hitTest:", ViewHitTest, "@@:{_NSPoint=ff}");
    AddMethod(view, "addTrackingArea:", ViewAddTrackingArea, "v@:@");
    AddMethod(view, "removeTrackingArea:", ViewRemoveTrackingArea, "v@:@");
    AddMethod(view, "addToolTipRect:owner:userData:", ViewAddToolTipRect, "i@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@^v");
    AddMethod(view, "removeToolTip:", ViewRemoveToolTip, "v@:i");

    const Class control = DefineClass("NSControl", "NSView", false);
    AddMethod(control, "dealloc", ControlDealloc, "v@:");
    AddMethod(control, "setEnabled:", ControlSetEnabled, "v@:c");
    AddMethod(control, "isEnabled", ControlIsEnabled, "c@:");
    AddMethod(control, "setTarget:", SetField<CControlState, id, &CControlState::target, Control>, "v@:@");
    AddMethod(control, "target", GetField<CControlState, id, &CControlState::target, Control>, "@@:");
    AddMethod(control, "setAction:", SetField<CControlState, SEL, &CControlState::action, Control>, "v@::");
    AddMethod(control, "action", GetField<CControlState, SEL, &CControlState::action, Control>, ":@:");
    AddMethod(control, "setFont:", ControlSetFont, "v@:@");
    AddMethod(control, "font", ControlFont, "@@:");
    AddMethod(control, "cell", ControlCell, "@@:");
    AddMethod(control, "setStringValue:", ControlSetStringValue, "v@:@");
    AddMethod(control, "stringValue", ControlStringValue, "@@:");
    AddMethod(control, "drawRect:", ControlDraw, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(control, "isOpaque", ViewYes, "c@:");
    AddMethod(control, "acceptsFirstResponder", ViewYes, "c@:");
    const Class button = DefineClass("NSButton", "NSControl", false);
    AddMethod(button, "setTitle:", ButtonSetTitle, "v@:@");
    AddMethod(button, "title", ButtonTitle, "@@:");
    AddMethod(button, "setButtonType:", ButtonSetType, "v@:i");
    AddMethod(button, "buttonType", ButtonType, "i@:");
    AddMethod(button, "setBezelStyle:", ButtonSetBezel, "v@:i");
    AddMethod(button, "bezelStyle", ButtonBezel, "i@:");
    AddMethod(button, "setAllowsMixedState:", ButtonSetAllowsMixed, "v@:c");
    AddMethod(button, "setState:", ButtonSetState, "v@:i");
    AddMethod(button, "state", ButtonState, "i@:");
    AddMethod(button, "performClick:", ButtonPerformClick, "v@:@");
    AddMethod(button, "mouseDown:", ButtonMouseDown, "v@:@");
    AddMethod(button, "mouseUp:", ButtonMouseUp, "v@:@");
    const Class popUp = DefineClass("NSPopUpButton", "NSButton", false);
    AddMethod(popUp, "menu", PopUpMenu, "@@:");
    AddMethod(popUp, "setPullsDown:", PopUpSetPullsDown, "v@:c");
    AddMethod(popUp, "setAutoenablesItems:", PopUpSetAutoenables, "v@:c");
    AddMethod(popUp, "addItemWithTitle:", PopUpAddItem, "v@:@");
    AddMethod(popUp, "numberOfItems", PopUpNumberOfItems, "i@:");
    AddMethod(popUp, "itemAtIndex:", PopUpItemAtIndex, "@@:i");
    AddMethod(popUp, "selectItemAtIndex:", PopUpSelectItemAtIndex, "v@:i");
    AddMethod(popUp, "indexOfSelectedItem", PopUpIndexOfSelected, "i@:");
    AddMethod(popUp, "setObjectValue:", PopUpSetObjectValue, "v@:@");
    AddMethod(popUp, "synchronizeTitleAndSelectedItem", ViewNothing, "v@:");
    AddMethod(popUp, "mouseDown:", PopUpMouseDown, "v@:@");
    AddMethod(popUp, "mouseUp:", ButtonMouseUp, "v@:@");
    const Class field = DefineClass("NSTextField", "NSControl", false);
    AddMethod(field, "setBordered:", FieldSetBordered, "v@:c");
    AddMethod(field, "isBordered", FieldIsBordered, "c@:");
    AddMethod(field, "setTextColor:", FieldSetTextColor, "v@:@");
    AddMethod(field, "textColor", FieldTextColor, "@@:");
    AddMethod(field, "setBackgroundColor:", FieldSetBackgroundColor, "v@:@");
    AddMethod(field, "backgroundColor", FieldBackgroundColor, "@@:");
    AddMethod(field, "selectText:", FieldSelectText, "v@:@");
    AddMethod(field, "isAllSelected", FieldIsAllSelected, "c@:");
    for (const char* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
        AddMethod(field, name, ViewNothingObject, "v@:@");
    AddMethod(RootClass(), "setScrollable:", CellSetScrollable, "v@:c");
    const Class tab = DefineClass("NSTabView", "NSView", false);
    AddMethod(tab, "dealloc", ControlDealloc, "v@:");
    AddMethod(tab, "numberOfTabViewItems", TabCount, "i@:");
    AddMethod(tab, "tabViewItemAtIndex:", TabAt, "@@:i");
    AddMethod(tab, "addTabViewItem:", TabAdd, "v@:@");
    AddMethod(tab, "removeTabViewItem:", TabRemove, "v@:@");
    AddMethod(tab, "selectTabViewItem:", TabSelect, "v@:@");
    AddMethod(tab, "selectedTabViewItem", TabSelected, "@@:");
    const Class tabItem = DefineClass("NSTabViewItem", nullptr, false);
    AddMethod(tabItem, "initWithIdentifier:", TabItemInit, "@@:@");
    AddMethod(tabItem, "setLabel:", TabItemSetLabel, "v@:@");
    AddMethod(tabItem, "label", TabItemLabel, "@@:");
    AddMethod(tabItem, "setView:", TabItemSetView, "v@:@");
    AddMethod(tabItem, "view", TabItemView, "@@:");
    AddMethod(tabItem, "dealloc", TabItemDealloc, "v@:");
    const Class scroll = DefineClass("NSScrollView", "NSView", false);
    AddMethod(scroll, "dealloc", ControlDealloc, "v@:");
    AddMethod(scroll, "contentView", ScrollContentView, "@@:");
    AddMethod(scroll, "setContentView:", ScrollSetContentView, "v@:@");
    AddMethod(scroll, "documentView", ScrollDocumentView, "@@:");
    AddMethod(scroll, "setDocumentView:", ScrollSetDocumentView, "v@:@");
    AddMethod(
        scroll, "setAutohidesScrollers:", SetField<CControlState, BOOL, &CControlState::autohides, Control>, "v@:c");
    AddMethod(scroll, "autohidesScrollers", GetField<CControlState, BOOL, &CControlState::autohides, Control>, "c@:");
    AddMethod(scroll,
        "setHasHorizontalScroller:", SetField<CControlState, BOOL, &CControlState::hasHorizontal, Control>, "v@:c");
    AddMethod(
        scroll, "hasHorizontalScroller", GetField<CControlState, BOOL, &CControlState::hasHorizontal, Control>, "c@:");
    AddMethod(
        scroll, "setHasVerticalScroller:", SetField<CControlState, BOOL, &CControlState::hasVertical, Control>, "v@:c");
    AddMethod(
        scroll, "hasVerticalScroller", GetField<CControlState, BOOL, &CControlState::hasVertical, Control>, "c@:");
    AddMethod(scroll,
        "setHorizontalLineScroll:", SetField<CControlState, float, &CControlState::horizontalLine, Control>, "v@:f");
    AddMethod(
        scroll, "horizontalLineScroll", GetField<CControlState, float, &CControlState::horizontalLine, Control>, "f@:");
    AddMethod(scroll, "setVerticalLineScroll:", SetField<CControlState, float, &CControlState::verticalLine, Control>,
        "v@:f");
    AddMethod(
        scroll, "verticalLineScroll", GetField<CControlState, float, &CControlState::verticalLine, Control>, "f@:");
    DefineClass("NSClipView", "NSView", false);

    const Class graphics = DefineClass("NSGraphicsContext", nullptr, true);
    AddClassMethod(graphics, "currentContext", GraphicsCurrentContext, "@@:");
    AddMethod(graphics, "graphicsPort", GraphicsPort, "^v@:");
    AddMethod(graphics, "saveGraphicsState", ViewNothing, "v@:");
    AddMethod(graphics, "restoreGraphicsState", ViewNothing, "v@:");

    const Class window = DefineClass("NSWindow", "NSResponder", false);
    AddMethod(window, "initWithContentRect:styleMask:backing:defer:", WindowInitWithContentRect,
        "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}IIc");
    AddMethod(window, "frame", WindowFrame, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(window, "setFrame:display:", WindowSetFrameDisplay, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}c");
    AddMethod(window, "setFrameOrigin:", WindowSetFrameOrigin, "v@:{_NSPoint=ff}");
    AddMethod(window, "contentRectForFrameRect:", WindowContentRectForFrameRect,
        "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddClassMethod(window, "contentRectForFrameRect:styleMask:", WindowClassContentRectForFrameRect,
        "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}I");
    AddMethod(window, "contentView", DataField<&CWindowData::contentView>, "@@:");
    AddMethod(window, "setContentView:", WindowSetContentView, "v@:@");
    AddMethod(window, "setContentSize:", WindowSetContentSize, "v@:{_NSSize=ff}");
    AddMethod(window, "orderFront:", WindowOrderFront, "v@:@");
    AddMethod(window, "orderOut:", WindowOrderOut, "v@:@");
    AddMethod(window, "makeKeyAndOrderFront:", WindowMakeKeyAndOrderFront, "v@:@");
    AddMethod(window, "makeKeyWindow", WindowMakeKeyWindow, "v@:");
    AddMethod(window, "isKeyWindow", WindowIsKeyWindow, "c@:");
    AddMethod(window, "isVisible", WindowIsVisible, "c@:");
    AddMethod(window, "close", WindowClose, "v@:");
    AddMethod(window, "setReleasedWhenClosed:", WindowSetReleasedWhenClosed, "v@:c");
    AddMethod(window, "parentWindow", WindowParentWindow, "@@:");
    AddMethod(window, "setParentWindow:", WindowSetParentWindow, "v@:@");
    AddMethod(window, "addChildWindow:ordered:", WindowAddChildWindow, "v@:@i");
    AddMethod(window, "removeChildWindow:", WindowRemoveChildWindow, "v@:@");
    AddMethod(window, "level", WindowLevel, "i@:");
    AddMethod(window, "setLevel:", WindowSetLevel, "v@:i");
    AddMethod(window, "alphaValue", WindowAlphaValue, "f@:");
    AddMethod(window, "setAlphaValue:", WindowSetAlphaValue, "v@:f");
    AddMethod(window, "title", WindowTitle, "@@:");
    AddMethod(window, "setTitle:", WindowSetTitle, "v@:@");
    AddMethod(window, "firstResponder", WindowFirstResponder, "@@:");
    AddMethod(window, "makeFirstResponder:", WindowMakeFirstResponder, "c@:@");
    AddMethod(window, "convertBaseToScreen:", WindowConvertBaseToScreen, "{_NSPoint=ff}@:{_NSPoint=ff}");
    AddMethod(window, "convertScreenToBase:", WindowConvertScreenToBase, "{_NSPoint=ff}@:{_NSPoint=ff}");
    AddMethod(window, "standardWindowButton:", WindowStandardButton, "@@:i");
    AddMethod(window, "center", WindowCenter, "v@:");
    AddMethod(window, "setAutorecalculatesKeyViewLoop:", WindowNothingBool, "v@:c");
    AddMethod(window, "recalculateKeyViewLoop", ViewNothing, "v@:");
    AddMethod(window, "defaultButtonCell", DataField<&CWindowData::defaultButtonCell>, "@@:");
    AddMethod(window, "setDefaultButtonCell:", WindowSetDefaultButtonCell, "v@:@");
    AddMethod(window, "canBecomeKeyWindow", WindowCanBecomeKey, "c@:");
    AddMethod(window, "acceptsFirstResponder", ViewYes, "c@:");
    AddMethod(window, "becomeKeyWindow", ViewNothing, "v@:");
    AddMethod(window, "resignKeyWindow", ViewNothing, "v@:");
    DefineClass("NSPanel", "NSWindow", false);

    const Class app = DefineClass("NSApplication", "NSResponder", false);
    AddClassMethod(app, "sharedApplication", AppShared, "@@:");
    AddMethod(app, "runModalForWindow:", AppRunModalForWindow, "i@:@");
    AddMethod(app, "stopModal", AppStopModal, "v@:");
    AddMethod(app, "stopModalWithCode:", AppStopModalWithCode, "v@:i");
    AddMethod(app, "postEvent:atStart:", AppPostEventAtStart, "v@:@c");
    AddMethod(app, "sendEvent:", AppSendEvent, "v@:@");

    const Class event = DefineClass("NSEvent", nullptr, true);
    AddMethod(event, "type", EventType, "I@:");
    AddMethod(event, "modifierFlags", EventModifierFlags, "I@:");
    AddMethod(event, "locationInWindow", EventLocationInWindow, "{_NSPoint=ff}@:");
    AddMethod(event, "clickCount", EventClickCount, "i@:");
    AddMethod(event, "buttonNumber", EventButtonNumber, "i@:");
    AddMethod(event, "deltaY", EventDeltaY, "f@:");
    AddMethod(event, "keyCode", EventKeyCode, "S@:");
    AddMethod(event, "characters", EventCharacters, "@@:");
    AddMethod(event, "charactersIgnoringModifiers", EventCharactersIgnoringModifiers, "@@:");
    AddMethod(event, "window", DataField<&CEventData::window>, "@@:");
    AddMethod(event, "timestamp", EventTimestamp, "d@:");
    AddClassMethod(event, "mouseLocation", EventMouseLocation, "{_NSPoint=ff}@:");

    const Class screen = DefineClass("NSScreen", nullptr, true);
    AddClassMethod(screen, "screens", ScreenScreens, "@@:");
    AddClassMethod(screen, "mainScreen", ScreenMain, "@@:");
    AddMethod(screen, "frame", ScreenFrame, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");

    const Class cursor = DefineClass("NSCursor", nullptr, true);
    AddClassMethod(cursor, "arrowCursor", CursorClassMethod<kNativeCursorArrow>, "@@:");
    AddClassMethod(cursor, "pointingHandCursor", CursorClassMethod<kNativeCursorPointingHand>, "@@:");
    AddClassMethod(cursor, "crosshairCursor", CursorClassMethod<kNativeCursorCrosshair>, "@@:");
    AddClassMethod(cursor, "resizeUpCursor", CursorClassMethod<kNativeCursorResizeUp>, "@@:");
    AddClassMethod(cursor, "resizeLeftRightCursor", CursorClassMethod<kNativeCursorResizeLeftRight>, "@@:");
    AddClassMethod(cursor, "resizeUpDownCursor", CursorClassMethod<kNativeCursorResizeUpDown>, "@@:");
    AddClassMethod(cursor, "operationNotAllowedCursor", CursorClassMethod<kNativeCursorOperationNotAllowed>, "@@:");
    AddClassMethod(cursor, "IBeamCursor", CursorClassMethod<kNativeCursorIBeam>, "@@:");
    AddClassMethod(cursor, "openHandCursor", CursorClassMethod<kNativeCursorOpenHand>, "@@:");
    AddClassMethod(cursor, "currentCursor", CursorCurrent, "@@:");
    AddMethod(cursor, "set", CursorSet, "v@:");

    DefineClass("NSFont", nullptr, true);
    const Class color = DefineClass("NSColor", nullptr, true);
    AddClassMethod(color, "colorWithCalibratedRed:green:blue:alpha:", ColorCalibrated, "@@:ffff");
    AddClassMethod(color, "textColor", ColorText, "@@:");
    AddClassMethod(color, "textBackgroundColor", ColorTextBackground, "@@:");
    AddMethod(color, "colorUsingColorSpaceName:", ColorUsingSpace, "@@:@");
    AddMethod(color, "redComponent", DataField<&CColorData::r>, "f@:");
    AddMethod(color, "greenComponent", DataField<&CColorData::g>, "f@:");
    AddMethod(color, "blueComponent", DataField<&CColorData::b>, "f@:");

    const Class alert = DefineClass("NSAlert", nullptr, true);
    AddMethod(alert, "init", InitWithData<CAlertData>, "@@:");
    AddMethod(alert, "setInformativeText:", AlertSetInformative, "v@:@");
    AddMethod(alert, "setMessageText:", AlertSetMessage, "v@:@");
    AddMethod(alert, "setAlertStyle:", AlertSetStyle, "v@:i");
    AddMethod(alert, "runModal", AlertRunModal, "i@:");

    const Class tracking = DefineClass("NSTrackingArea", nullptr, true);
    AddMethod(
        tracking, "initWithRect:options:owner:userInfo:", TrackingInit, "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}I@@");
    AddMethod(tracking, "options", DataField<&CTrackingData::options>, "I@:");
    AddMethod(tracking, "owner", DataField<&CTrackingData::owner>, "@@:");
    const Class menu = DefineClass("NSMenu", nullptr, true);
    AddMethod(menu, "init", InitWithData<CMenuData>, "@@:");
    AddMethod(menu, "setTitle:", MenuSetTitle, "v@:@");
    AddMethod(menu, "title", MenuTitle, "@@:");
    AddMethod(menu, "setAutoenablesItems:", MenuSetAutoenables, "v@:c");
    AddMethod(menu, "addItem:", MenuAddItem, "v@:@");
    AddMethod(menu, "addItemWithTitle:action:keyEquivalent:", MenuAddItemWithTitle, "@@:@:@");
    AddMethod(menu, "numberOfItems", MenuNumberOfItems, "i@:");
    AddMethod(menu, "itemAtIndex:", MenuItemAtIndex, "@@:i");
    AddMethod(menu, "indexOfItem:", MenuIndexOfItem, "i@:@");
    AddMethod(menu, "setSubmenu:forItem:", MenuSetSubmenuForItem, "v@:@@");
    AddMethod(menu, "removeAllItems", MenuRemoveAllItems, "v@:");
    const Class item = DefineClass("NSMenuItem", nullptr, true);
    AddClassMethod(item, "separatorItem", ItemSeparator, "@@:");
    AddMethod(item, "setTarget:", SetField<CMenuItemData, id, &CMenuItemData::target, ItemData>, "v@:@");
    AddMethod(item, "target", GetField<CMenuItemData, id, &CMenuItemData::target, ItemData>, "@@:");
    AddMethod(item, "setAction:", SetField<CMenuItemData, SEL, &CMenuItemData::action, ItemData>, "v@::");
    AddMethod(item, "action", GetField<CMenuItemData, SEL, &CMenuItemData::action, ItemData>, ":@:");
    AddMethod(item, "setEnabled:", ItemSetEnabled, "v@:c");
    AddMethod(item, "isEnabled", ItemIsEnabled, "c@:");
    AddMethod(item, "setState:", ItemSetState, "v@:i");
    AddMethod(item, "state", ItemState, "i@:");
    AddMethod(item, "title", ItemTitle, "@@:");
    AddMethod(item, "submenu", ItemSubmenu, "@@:");
    AddMethod(item, "isSeparatorItem", ItemIsSeparator, "c@:");
    const Class cell = DefineClass("NSPopUpButtonCell", nullptr, true);
    AddMethod(cell, "initTextCell:pullsDown:", CellInitTextCell, "@@:@c");
    AddMethod(cell, "setAltersStateOfSelectedItem:", WindowNothingBool, "v@:c");
    AddMethod(cell, "setAutoenablesItems:", WindowNothingBool, "v@:c");
    AddMethod(cell, "setMenu:", CellSetMenu, "v@:@");
    AddMethod(cell, "selectItemAtIndex:", CellSelectItemAtIndex, "v@:i");
    AddMethod(cell, "performClickWithFrame:inView:", CellPerformClick, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@");
    const Class savePanel = DefineClass("NSSavePanel", "NSPanel", false);
    AddMethod(savePanel, "init", InitWithData<CSavePanelData>, "@@:");
    AddMethod(savePanel, "setTitle:", PanelSetTitle, "v@:@");
    AddMethod(savePanel, "setAllowedFileTypes:", PanelSetAllowedFileTypes, "v@:@");
    AddMethod(savePanel, "setTreatsFilePackagesAsDirectories:", WindowNothingBool, "v@:c");
    AddMethod(savePanel, "runModalForDirectory:file:", SavePanelRun, "i@:@@");
    AddMethod(savePanel, "filename", PanelFilename, "@@:");
    const Class openPanel = DefineClass("NSOpenPanel", "NSSavePanel", false);
    AddMethod(openPanel, "runModalForDirectory:file:types:", OpenPanelRun, "i@:@@@");
    const Class pixelFormat = DefineClass("NSOpenGLPixelFormat", nullptr, true);
    AddMethod(pixelFormat, "initWithAttributes:", PixelFormatInit, "@@:r^I");
    const Class glContext = DefineClass("NSOpenGLContext", nullptr, true);
    AddMethod(glContext, "initWithFormat:shareContext:", GLContextInit, "@@:@@");
    AddMethod(glContext, "clearDrawable", GLContextClearDrawable, "v@:");
    AddMethod(glContext, "makeCurrentContext", GLContextMakeCurrent, "v@:");
    AddClassMethod(glContext, "clearCurrentContext", GLContextClearCurrent, "v@:");
    AddMethod(glContext, "setView:", GLContextSetView, "v@:@");
    AddMethod(glContext, "view", DataField<&CGLContextData::view>, "@@:");
    AddMethod(glContext, "update", GLContextUpdate, "v@:");
    AddMethod(glContext, "flushBuffer", GLContextFlush, "v@:");
}

} // namespace Detail

id NewEvent(const D::Event& event, id window)
{
    NSApplicationLoad();
    const id object = Detail::AllocInit(objc_getClass("NSEvent"));
    Detail::CEventData* data = new Detail::CEventData;
    data->event = event;
    data->window = window;
    Detail::SetData(object, data);
    return object;
}

D::View* DesktopViewOf(id view)
{
    Detail::CViewData* data = Detail::ViewData(view);
    return data ? data->view.get() : nullptr;
}

id ViewOfDesktopView(D::View* view)
{
    return view ? static_cast<id>(view->GetUserData()) : nil;
}

D::Window* DesktopWindowOf(id window)
{
    Detail::CWindowData* data = Detail::WindowData(window);
    return data ? data->window.get() : nullptr;
}

id WindowOfDesktopWindow(D::Window* window)
{
    return window ? static_cast<id>(window->GetUserData()) : nil;
}

id CursorObjectFor(NativeCursorRef cursor)
{
    NSApplicationLoad();
    return Detail::CursorFor(cursor);
}

NativeCursorRef NativeCursorOf(id cursor)
{
    Detail::CCursorData* data = Detail::Data<Detail::CCursorData>(cursor);
    return data ? data->cursor : nullptr;
}

void PushMenuAnswer(const std::vector<int>& path)
{
    Detail::g_menuAnswers.push_back(path);
}

int MenusShown()
{
    return Detail::g_menusShown;
}

void PushPanelAnswer(const std::string& path)
{
    Detail::g_panelAnswers.push_back(Detail::CPanelAnswer{true, path});
}

void PushPanelCancel()
{
    Detail::g_panelAnswers.push_back(Detail::CPanelAnswer{false, ""});
}

const PanelRun& LastPanelRun()
{
    return Detail::g_lastPanel;
}

void TypeText(id field, const std::string& text)
{
    Detail::CControlState& state = Detail::Control(field);
    const id notification = nil;
    if (!state.editing) {
        state.editing = true;
        objc_msgSend(field, Selector("textDidBeginEditing:"), notification);
    }
    for (char c : text) {
        state.text.push_back(c);
        objc_msgSend(field, Selector("textDidChange:"), notification);
    }
}

void EndEditing(id field)
{
    Detail::CControlState& state = Detail::Control(field);
    if (!state.editing)
        return;
    state.editing = false;
    objc_msgSend(field, Selector("textDidEndEditing:"), static_cast<id>(nil));
}

id FontObjectFor(NativeFontRef font)
{
    NSApplicationLoad();
    return Detail::FontFor(font);
}

NativeFontRef NativeFontOf(id font)
{
    Detail::CFontData* data = Detail::Data<Detail::CFontData>(font);
    return data ? data->font : nullptr;
}

void SetOpenGLProfile(const OpenGLProfile& profile)
{
    Detail::g_glProfile = profile;
}

const std::vector<uint32_t>& LastPixelFormatAttributes()
{
    return Detail::g_lastPixelFormat;
}

std::vector<id> PostedEvents()
{
    return std::vector<id>(Detail::g_postedEvents.begin(), Detail::g_postedEvents.end());
}

void SetModalHook(std::function<void(id window)> hook)
{
    Detail::g_modalHook = std::move(hook);
}

} // namespace Kit
} // namespace Platform
