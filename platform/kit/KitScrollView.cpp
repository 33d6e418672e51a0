/*
 * Implements the scroll view: a clip view beside up to two scrollers, with the document moved
 * inside the clip to scroll it. The state holds the offset in pixels from the document's top left,
 * and a CScrollLayout is worked out afresh from the current frames whenever one is needed. Wheel,
 * press, drag and ScrollToPoint change the offset and then call Tile, which clamps it, places both
 * views and redraws. Changed frames of the scroll view or the document arrive as notifications and
 * lead to Tile too.
 */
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

// The shortest scroller knob.
const double kMinKnob = 20;

// The knob's box in a track: its length follows the visible share, its place the offset.
CBox Knob(const CBox& track, bool vertical, double visible, double total, double offset)
{
    const double length = vertical ? track.height : track.width;
    // The knob takes the visible share of the track but never less than kMinKnob. A 200 pixel
    // track showing 200 of 800 gets a knob of 50; an empty document gets one as long as the track.
    const double knob = total > 0 ? std::max(kMinKnob, length * std::min(1.0, visible / total)) : length;
    const double room = length - knob;
    const double max = total - visible;
    // The offset is scaled to the room the knob leaves: with 150 pixels of room and a largest
    // offset of 600, offset 300 puts the knob 75 pixels down the track. A document that fits keeps
    // it at the start.
    const double at = max > 0 ? room * offset / max : 0;
    return vertical ? CBox{track.x + 2, track.y + at, track.width - 4, knob}
                    : CBox{track.x + at, track.y + 2, knob, track.height - 4};
}

} // namespace

// The floor of 0 means a document narrower than the clip cannot be scrolled at all.
double CScrollLayout::MaxX() const
{
    return std::max(0.0, documentWidth - clip.width);
}

double CScrollLayout::MaxY() const
{
    return std::max(0.0, documentHeight - clip.height);
}

// The track is given whether or not the scroller is shown, so callers check the layout's vertical
// flag first.
CBox CScrollLayout::VerticalTrack() const
{
    return CBox{clip.x + clip.width, clip.y, Style::kScrollerWidth, clip.height};
}

CBox CScrollLayout::HorizontalTrack() const
{
    return CBox{clip.x, clip.y + clip.height, clip.width, Style::kScrollerWidth};
}

// Only the document is released; the clip view is held by the view hierarchy, not by this state.
CScrollViewData::~CScrollViewData()
{
    Release(documentView);
}

CScrollLayout CScrollViewData::Layout(double width, double height, double docWidth, double docHeight) const
{
    CScrollLayout layout;
    layout.width = width;
    layout.height = height;
    layout.documentWidth = docWidth;
    layout.documentHeight = docHeight;
    // A scroller takes room from the other direction, which may then need its own.
    for (int pass = 0; pass < 2; ++pass) {
        // Both sizes are taken before either flag changes, so a pass sees the scrollers of the
        // pass before. Take a 100 by 100 view that autohides both, with a document 95 wide and 200
        // high: the first pass turns on the vertical scroller alone, and the second turns on the
        // horizontal one if 95 no longer fits beside it. Two passes are enough, as by then both
        // directions have been tested against the other's scroller.
        const double clipWidth = layout.width - (layout.vertical ? Style::kScrollerWidth : 0);
        const double clipHeight = layout.height - (layout.horizontal ? Style::kScrollerWidth : 0);
        layout.vertical = hasVertical && (!autohides || layout.documentHeight > clipHeight);
        layout.horizontal = hasHorizontal && (!autohides || layout.documentWidth > clipWidth);
    }
    // A border frames the clip view and the scrollers.
    const double border = borderType != 0 ? 1 : 0;
    layout.border = border;
    // A view too small for its border and scrollers gets an empty clip instead of a negative size.
    layout.clip
        = CBox{border, border, std::max(0.0, layout.width - 2 * border - (layout.vertical ? Style::kScrollerWidth : 0)),
            std::max(0.0, layout.height - 2 * border - (layout.horizontal ? Style::kScrollerWidth : 0))};
    return layout;
}

void CScrollViewData::Clamp(const CScrollLayout& layout)
{
    scrollX = std::min(std::max(scrollX, 0.0), layout.MaxX());
    scrollY = std::min(std::max(scrollY, 0.0), layout.MaxY());
}

CBox CScrollViewData::VerticalKnob(const CScrollLayout& layout) const
{
    return Knob(layout.VerticalTrack(), true, layout.clip.height, layout.documentHeight, scrollY);
}

CBox CScrollViewData::HorizontalKnob(const CScrollLayout& layout) const
{
    return Knob(layout.HorizontalTrack(), false, layout.clip.width, layout.documentWidth, scrollX);
}

// A press on the knob starts a drag, and one elsewhere in the track scrolls by a clip's length
// towards the pointer. Answers false outside the visible tracks, the corner between them included,
// so the caller can pass the event on.
bool CScrollViewData::Press(const CScrollLayout& layout, double x, double y)
{
    if (layout.vertical && layout.VerticalTrack().Contains(x, y)) {
        const CBox knob = VerticalKnob(layout);
        if (y >= knob.y && y < knob.y + knob.height) {
            dragAxis = 1;
            // Where on the knob it was caught; Drag subtracts this so that the knob does not jump
            // to the pointer.
            grab = y - knob.y;
        } else {
            scrollY += y < knob.y ? -layout.clip.height : layout.clip.height;
        }
    } else if (layout.horizontal && layout.HorizontalTrack().Contains(x, y)) {
        const CBox knob = HorizontalKnob(layout);
        if (x >= knob.x && x < knob.x + knob.width) {
            dragAxis = 2;
            grab = x - knob.x;
        } else {
            scrollX += x < knob.x ? -layout.clip.width : layout.clip.width;
        }
    } else {
        return false;
    }
    Clamp(layout);
    return true;
}

// The inverse of Knob: pointer position back to offset. With a clip of 200 at y 0, a document of
// 800 and a knob of 50 caught 10 pixels down, a pointer at y 85 gives (85 - 10) / 150 * 600 = 300.
// The pointer may leave the track, as Clamp bounds the result.
void CScrollViewData::Drag(const CScrollLayout& layout, double x, double y)
{
    if (dragAxis == 1) {
        const double room = layout.clip.height - VerticalKnob(layout).height;
        // There is no room when the knob fills the track, and the test avoids dividing by zero.
        scrollY = room > 0 ? (y - layout.clip.y - grab) / room * layout.MaxY() : 0;
    } else if (dragAxis == 2) {
        const double room = layout.clip.width - HorizontalKnob(layout).width;
        scrollX = room > 0 ? (x - layout.clip.x - grab) / room * layout.MaxX() : 0;
    }
    Clamp(layout);
}

namespace {

const char* const kFrameChanged = "NSViewFrameDidChangeNotification";
// Pixels one line of the wheel scrolls at least.
const double kWheelStep = 16;

CScrollViewData& Scroll(id self)
{
    return StateOf<CScrollViewData>(self);
}

// The document's size is read from its frame each time, so nothing has to be updated when it
// grows; without a document it counts as zero.
CScrollLayout Layout(id self)
{
    const CScrollViewData& state = Scroll(self);
    const NSRect bounds = ViewBounds(self, nullptr);
    const NSRect document = state.documentView ? objc_msgSend<NSRect>(state.documentView, S("frame")) : NSRect{};
    return state.Layout(bounds.size.width, bounds.size.height, document.size.width, document.size.height);
}

// Places the clip view beside the scrollers and the document at the scroll offset.
void Tile(id self)
{
    CScrollViewData& state = Scroll(self);
    // Setting the document's frame below can post the very notification that calls Tile, and the
    // flag stops that from recursing. Without a clip view there is nothing to place, and the
    // offset stays unclamped until a later call.
    if (state.tiling || !state.clipView)
        return;
    state.tiling = true;
    Retain(self);
    const CScrollLayout layout = Layout(self);
    state.Clamp(layout);
    objc_msgSend(state.clipView, S("setFrame:"), FrameOfBox(self, layout.clip));
    // The document keeps its size and moves against the offset: a scrollY of 300 puts its top 300
    // pixels above the top of the clip.
    if (state.documentView)
        objc_msgSend(state.documentView, S("setFrame:"),
            FrameOfBox(
                state.clipView, CBox{-state.scrollX, -state.scrollY, layout.documentWidth, layout.documentHeight}));
    Redraw(self);
    Scroll(self).tiling = false;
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

// Makes the clip view on first use and starts watching the scroll view's own frame, so that a
// resize leads to Tile.
id ScrollClip(id self)
{
    CScrollViewData& state = Scroll(self);
    if (!state.clipView) {
        const id clip = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSClipView"), S("alloc")),
            S("initWithFrame:"), ViewBounds(self, nullptr));
        state.clipView = clip;
        AddSubviewAt(self, clip, 1, nil);
        // The superview now holds the clip, so the state's pointer to it is unowned.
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
    CScrollViewData& state = Scroll(self);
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
    return Scroll(self).documentView;
}

void ScrollSetDocumentView(id self, SEL, id view)
{
    CScrollViewData& state = Scroll(self);
    // The old document must be unobserved and taken out while the state still holds its reference,
    // which SetRetained gives up below.
    if (state.documentView && state.documentView != view) {
        Observe(self, state.documentView, false);
        ViewRemoveFromSuperview(state.documentView, nullptr);
    }
    // Worked out before the field is overwritten; setting the same document again must not
    // register a second observer.
    const bool added = view && view != state.documentView;
    SetRetained(state.documentView, view);
    if (view)
        AddSubviewAt(ScrollClip(self), view, 1, nil);
    if (added)
        Observe(self, view, true);
    // Setting a document, even the same one, goes back to its top left.
    state.scrollX = state.scrollY = 0;
    Tile(self);
}

// A setter of a field that changes the layout.
template <auto Field>
void ScrollSetAndTile(id self, SEL, typename TDataMember<decltype(Field)>::Type value)
{
    Scroll(self).*Field = value;
    Tile(self);
}

// The notification center does not retain its observers, so every registration has to go before
// the view is freed.
void ScrollDealloc(id self, SEL selector)
{
    const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    objc_msgSend(center, S("removeObserver:"), self);
    ViewDealloc(self, selector);
}

// Scrolls by pixels; answers whether anything moved.
bool ScrollBy(id self, double dx, double dy)
{
    CScrollViewData& state = Scroll(self);
    const double x = state.scrollX;
    const double y = state.scrollY;
    state.scrollX += dx;
    state.scrollY += dy;
    Tile(self);
    // Compared after Tile has clamped the offset, so a push against the end of the document counts
    // as no movement.
    const CScrollViewData& after = Scroll(self);
    return after.scrollX != x || after.scrollY != y;
}

void ScrollWheel(id self, SEL selector, id event)
{
    const CScrollViewData& state = Scroll(self);
    const float lines = objc_msgSend<float>(event, S("deltaY"));
    // A deltaY of 3 with a line of 10 scrolls up by 48 pixels, since the step is raised to 16; a
    // longer line is used as it is.
    const double step = std::max(double(state.verticalLine), kWheelStep);
    // Turning the wheel away from the user shows what lies above.
    if (!ScrollBy(self, 0, -lines * step))
        Unhandled(self, selector, event);
}

void ScrollMouseDown(id self, SEL selector, id event)
{
    const CPixel p = EventPixel(self, event);
    if (Scroll(self).Press(Layout(self), p.x, p.y))
        Tile(self);
    else
        Unhandled(self, selector, event);
}

void ScrollMouseDragged(id self, SEL, id event)
{
    // No axis is set unless the press caught a knob, so drags begun elsewhere do nothing.
    if (!Scroll(self).dragAxis)
        return;
    const CPixel p = EventPixel(self, event);
    Scroll(self).Drag(Layout(self), p.x, p.y);
    Tile(self);
}

void ScrollMouseUp(id self, SEL, id)
{
    Scroll(self).dragAxis = 0;
}

// Paints just the scrollers, the corner and the border, with the same knob boxes that Press tests,
// so what is seen is what can be caught.
void ScrollDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CScrollLayout layout = Layout(self);
    const CScrollViewData& state = Scroll(self);
    if (layout.vertical) {
        painter.Fill(layout.VerticalTrack(), Style::kTrack);
        painter.Fill(state.VerticalKnob(layout), Style::kKnob);
    }
    if (layout.horizontal) {
        painter.Fill(layout.HorizontalTrack(), Style::kTrack);
        painter.Fill(state.HorizontalKnob(layout), Style::kKnob);
    }
    // Neither track covers the square where the two scrollers meet.
    if (layout.vertical && layout.horizontal)
        painter.Fill(CBox{layout.clip.x + layout.clip.width, layout.clip.y + layout.clip.height, Style::kScrollerWidth,
                         Style::kScrollerWidth},
            Style::kTrack);
    if (layout.border > 0)
        painter.Frame(CBox{0, 0, layout.width, layout.height}, Style::kFrame);
}

} // namespace

// Takes any offset, as Tile brings it into range.
void ScrollToPoint(id scrollView, double x, double y)
{
    CScrollViewData& state = StateOf<CScrollViewData>(scrollView);
    state.scrollX = x;
    state.scrollY = y;
    Tile(scrollView);
}

void RegisterScrollView()
{
    const Class scroll = DefineClass("NSScrollView", "NSView", false);
    AddMethod(scroll, "initWithFrame:", ViewInitWithFrameAs<CScrollViewData>);
    AddMethod(scroll, "dealloc", ScrollDealloc);
    AddMethod(scroll, "contentView", ScrollContentView);
    AddMethod(scroll, "setContentView:", ScrollSetContentView);
    AddMethod(scroll, "documentView", ScrollDocumentView);
    AddMethod(scroll, "setDocumentView:", ScrollSetDocumentView);
    AddMethod(scroll, "setAutohidesScrollers:", ScrollSetAndTile<&CScrollViewData::autohides>);
    AddMethod(scroll, "autohidesScrollers", StateField<&CScrollViewData::autohides>);
    AddMethod(scroll, "setHasHorizontalScroller:", ScrollSetAndTile<&CScrollViewData::hasHorizontal>);
    AddMethod(scroll, "hasHorizontalScroller", StateField<&CScrollViewData::hasHorizontal>);
    AddMethod(scroll, "setHasVerticalScroller:", ScrollSetAndTile<&CScrollViewData::hasVertical>);
    AddMethod(scroll, "hasVerticalScroller", StateField<&CScrollViewData::hasVertical>);
    // The line lengths do not affect the layout, so their setters store the value without calling
    // Tile.
    AddMethod(scroll, "setHorizontalLineScroll:", SetStateField<&CScrollViewData::horizontalLine>);
    AddMethod(scroll, "horizontalLineScroll", StateField<&CScrollViewData::horizontalLine>);
    AddMethod(scroll, "setVerticalLineScroll:", SetStateField<&CScrollViewData::verticalLine>);
    AddMethod(scroll, "verticalLineScroll", StateField<&CScrollViewData::verticalLine>);
    AddMethod(scroll, "setBorderType:", ScrollSetAndTile<&CScrollViewData::borderType>);
    // The selector must match the one Observe registers with the notification center.
    AddMethod(scroll, "kitScrollTile:", ScrollTileNotification);
    AddMethod(scroll, "scrollWheel:", ScrollWheel);
    AddMethod(scroll, "mouseDown:", ScrollMouseDown);
    AddMethod(scroll, "mouseDragged:", ScrollMouseDragged);
    AddMethod(scroll, "mouseUp:", ScrollMouseUp);
    AddMethod(scroll, "drawRect:", ScrollDraw);
    // The clip view adds no methods of its own; ScrollClip looks the class up by this name.
    DefineClass("NSClipView", "NSView", false);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
