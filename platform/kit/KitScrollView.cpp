#include "platform/kit/KitScrollView.h"

#include "platform/desktop/Event.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"

#include <algorithm>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

const char* const kFrameChanged = "NSViewFrameDidChangeNotification";
// Pixels one line of the wheel scrolls at least.
const double kWheelStep = 16;
// The shortest scroller knob.
const double kMinKnob = 20;

// Where the parts of a scroll view lie, in its pixels (top-left origin).
struct CScrollLayout
{
    double width = 0;
    double height = 0;
    double documentWidth = 0;
    double documentHeight = 0;
    bool vertical = false;
    bool horizontal = false;
    double border = 0;
    CBox clip{};

    double MaxX() const { return std::max(0.0, documentWidth - clip.width); }
    double MaxY() const { return std::max(0.0, documentHeight - clip.height); }
    CBox VerticalTrack() const { return CBox{clip.x + clip.width, clip.y, Style::kScrollerWidth, clip.height}; }
    CBox HorizontalTrack() const { return CBox{clip.x, clip.y + clip.height, clip.width, Style::kScrollerWidth}; }
};

CScrollLayout Layout(id self)
{
    const CControlState& state = Control(self);
    CScrollLayout layout;
    const NSRect bounds = ViewBounds(self, nullptr);
    layout.width = bounds.size.width;
    layout.height = bounds.size.height;
    if (state.documentView) {
        const NSRect frame = objc_msgSend<NSRect>(state.documentView, S("frame"));
        layout.documentWidth = frame.size.width;
        layout.documentHeight = frame.size.height;
    }
    // A scroller takes room from the other direction, which may then need its own.
    for (int pass = 0; pass < 2; ++pass) {
        const double clipWidth = layout.width - (layout.vertical ? Style::kScrollerWidth : 0);
        const double clipHeight = layout.height - (layout.horizontal ? Style::kScrollerWidth : 0);
        layout.vertical = state.hasVertical && (!state.autohides || layout.documentHeight > clipHeight);
        layout.horizontal = state.hasHorizontal && (!state.autohides || layout.documentWidth > clipWidth);
    }
    // A border frames the clip view and the scrollers.
    const double border = state.borderType != 0 ? 1 : 0;
    layout.border = border;
    layout.clip
        = CBox{border, border, std::max(0.0, layout.width - 2 * border - (layout.vertical ? Style::kScrollerWidth : 0)),
            std::max(0.0, layout.height - 2 * border - (layout.horizontal ? Style::kScrollerWidth : 0))};
    return layout;
}

// Places the clip view beside the scrollers and the document at the scroll offset.
void Tile(id self)
{
    CControlState& state = Control(self);
    if (state.tiling || !state.clipView)
        return;
    state.tiling = true;
    Retain(self);
    const CScrollLayout layout = Layout(self);
    state.scrollX = std::min(std::max(state.scrollX, 0.0), layout.MaxX());
    state.scrollY = std::min(std::max(state.scrollY, 0.0), layout.MaxY());
    objc_msgSend(state.clipView, S("setFrame:"), FrameOfBox(self, layout.clip));
    if (state.documentView)
        objc_msgSend(state.documentView, S("setFrame:"),
            FrameOfBox(
                state.clipView, CBox{-state.scrollX, -state.scrollY, layout.documentWidth, layout.documentHeight}));
    Redraw(self);
    Control(self).tiling = false;
    Release(self);
}

void Observe(id self, id object, bool add)
{
    const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    if (add)
        objc_msgSend(center, S("addObserver:selector:name:object:"), self, S("kitScrollTile:"),
            ConstantString(kFrameChanged), object);
    else
        objc_msgSend(center, S("removeObserver:name:object:"), self, ConstantString(kFrameChanged), object);
}

void ScrollTileNotification(id self, SEL, id)
{
    Tile(self);
}

id ScrollClip(id self)
{
    CControlState& state = Control(self);
    if (!state.clipView) {
        const id clip = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSClipView"), S("alloc")),
            S("initWithFrame:"), ViewBounds(self, nullptr));
        state.clipView = clip;
        AddSubviewAt(self, clip, 1, nil);
        Release(clip);
        Observe(self, self, true);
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
    else
        Observe(self, self, true);
    state.clipView = clip;
    if (clip)
        AddSubviewAt(self, clip, 1, nil);
    Tile(self);
}

id ScrollDocumentView(id self, SEL)
{
    return Control(self).documentView;
}

void ScrollSetDocumentView(id self, SEL, id view)
{
    CControlState& state = Control(self);
    if (state.documentView && state.documentView != view) {
        Observe(self, state.documentView, false);
        ViewRemoveFromSuperview(state.documentView, nullptr);
    }
    const bool added = view && view != state.documentView;
    SetRetained(state.documentView, view);
    if (view)
        AddSubviewAt(ScrollClip(self), view, 1, nil);
    if (added)
        Observe(self, view, true);
    state.scrollX = state.scrollY = 0;
    Tile(self);
}

template <BOOL CControlState::*Flag>
void ScrollSetFlag(id self, SEL, BOOL value)
{
    Control(self).*Flag = value;
    Tile(self);
}

void ScrollSetBorderType(id self, SEL, int type)
{
    Control(self).borderType = type;
    Tile(self);
}

void ScrollDealloc(id self, SEL selector)
{
    const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    objc_msgSend(center, S("removeObserver:"), self);
    ControlDealloc(self, selector);
}

// Scrolls by pixels; answers whether anything moved.
bool ScrollBy(id self, double dx, double dy)
{
    CControlState& state = Control(self);
    const double x = state.scrollX;
    const double y = state.scrollY;
    state.scrollX += dx;
    state.scrollY += dy;
    Tile(self);
    const CControlState& after = Control(self);
    return after.scrollX != x || after.scrollY != y;
}

void ScrollWheel(id self, SEL selector, id event)
{
    const CControlState& state = Control(self);
    const float lines = objc_msgSend<float>(event, S("deltaY"));
    const double step = std::max(double(state.verticalLine), kWheelStep);
    // Turning the wheel away from the user shows what lies above.
    if (!ScrollBy(self, 0, -lines * step))
        Unhandled(self, selector, event);
}

// The knob's box in a track: its length follows the visible share, its place the offset.
CBox Knob(const CBox& track, bool vertical, double visible, double total, double offset)
{
    const double length = vertical ? track.height : track.width;
    const double knob = total > 0 ? std::max(kMinKnob, length * std::min(1.0, visible / total)) : length;
    const double room = length - knob;
    const double max = total - visible;
    const double at = max > 0 ? room * offset / max : 0;
    return vertical ? CBox{track.x + 2, track.y + at, track.width - 4, knob}
                    : CBox{track.x + at, track.y + 2, knob, track.height - 4};
}

CBox VerticalKnob(const CScrollLayout& layout, const CControlState& state)
{
    return Knob(layout.VerticalTrack(), true, layout.clip.height, layout.documentHeight, state.scrollY);
}

CBox HorizontalKnob(const CScrollLayout& layout, const CControlState& state)
{
    return Knob(layout.HorizontalTrack(), false, layout.clip.width, layout.documentWidth, state.scrollX);
}

void ScrollMouseDown(id self, SEL selector, id event)
{
    const CPixel p = EventPixel(self, event);
    const double x = p.x;
    const double y = p.y;
    const CScrollLayout layout = Layout(self);
    CControlState& state = Control(self);
    if (layout.vertical && layout.VerticalTrack().Contains(x, y)) {
        const CBox knob = VerticalKnob(layout, state);
        if (y >= knob.y && y < knob.y + knob.height) {
            state.dragAxis = 1;
            state.grab = y - knob.y;
        } else {
            ScrollBy(self, 0, y < knob.y ? -layout.clip.height : layout.clip.height);
        }
    } else if (layout.horizontal && layout.HorizontalTrack().Contains(x, y)) {
        const CBox knob = HorizontalKnob(layout, state);
        if (x >= knob.x && x < knob.x + knob.width) {
            state.dragAxis = 2;
            state.grab = x - knob.x;
        } else {
            ScrollBy(self, x < knob.x ? -layout.clip.width : layout.clip.width, 0);
        }
    } else {
        Unhandled(self, selector, event);
    }
}

void ScrollMouseDragged(id self, SEL, id event)
{
    CControlState& state = Control(self);
    if (!state.dragAxis)
        return;
    const CPixel p = EventPixel(self, event);
    const double x = p.x;
    const double y = p.y;
    const CScrollLayout layout = Layout(self);
    if (state.dragAxis == 1) {
        const CBox knob = VerticalKnob(layout, state);
        const double room = layout.clip.height - knob.height;
        state.scrollY = room > 0 ? (y - layout.clip.y - state.grab) / room * layout.MaxY() : 0;
    } else {
        const CBox knob = HorizontalKnob(layout, state);
        const double room = layout.clip.width - knob.width;
        state.scrollX = room > 0 ? (x - layout.clip.x - state.grab) / room * layout.MaxX() : 0;
    }
    Tile(self);
}

void ScrollMouseUp(id self, SEL, id)
{
    Control(self).dragAxis = 0;
}

void ScrollDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CScrollLayout layout = Layout(self);
    const CControlState& state = Control(self);
    if (layout.vertical) {
        painter.Fill(layout.VerticalTrack(), Style::kTrack);
        painter.Fill(VerticalKnob(layout, state), Style::kKnob);
    }
    if (layout.horizontal) {
        painter.Fill(layout.HorizontalTrack(), Style::kTrack);
        painter.Fill(HorizontalKnob(layout, state), Style::kKnob);
    }
    if (layout.vertical && layout.horizontal)
        painter.Fill(CBox{layout.clip.x + layout.clip.width, layout.clip.y + layout.clip.height, Style::kScrollerWidth,
                         Style::kScrollerWidth},
            Style::kTrack);
    if (layout.border > 0)
        painter.Frame(CBox{0, 0, layout.width, layout.height}, Style::kFrame);
}

} // namespace

void ScrollToPoint(id scrollView, double x, double y)
{
    CControlState& state = Control(scrollView);
    state.scrollX = x;
    state.scrollY = y;
    Tile(scrollView);
}

void RegisterScrollView()
{
    const Class scroll = DefineClass("NSScrollView", "NSView", false);
    AddMethod(scroll, "dealloc", ScrollDealloc, "v@:");
    AddMethod(scroll, "contentView", ScrollContentView, "@@:");
    AddMethod(scroll, "setContentView:", ScrollSetContentView, "v@:@");
    AddMethod(scroll, "documentView", ScrollDocumentView, "@@:");
    AddMethod(scroll, "setDocumentView:", ScrollSetDocumentView, "v@:@");
    AddMethod(scroll, "setAutohidesScrollers:", ScrollSetFlag<&CControlState::autohides>, "v@:c");
    AddMethod(scroll, "autohidesScrollers", GetField<CControlState, BOOL, &CControlState::autohides, Control>, "c@:");
    AddMethod(scroll, "setHasHorizontalScroller:", ScrollSetFlag<&CControlState::hasHorizontal>, "v@:c");
    AddMethod(
        scroll, "hasHorizontalScroller", GetField<CControlState, BOOL, &CControlState::hasHorizontal, Control>, "c@:");
    AddMethod(scroll, "setHasVerticalScroller:", ScrollSetFlag<&CControlState::hasVertical>, "v@:c");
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
    AddMethod(scroll, "setBorderType:", ScrollSetBorderType, "v@:i");
    AddMethod(scroll, "kitScrollTile:", ScrollTileNotification, "v@:@");
    AddMethod(scroll, "scrollWheel:", ScrollWheel, "v@:@");
    AddMethod(scroll, "mouseDown:", ScrollMouseDown, "v@:@");
    AddMethod(scroll, "mouseDragged:", ScrollMouseDragged, "v@:@");
    AddMethod(scroll, "mouseUp:", ScrollMouseUp, "v@:@");
    AddMethod(scroll, "drawRect:", ScrollDraw, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    DefineClass("NSClipView", "NSView", false);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
