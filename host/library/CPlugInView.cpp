/*
 * Implements a tree of views that draw into a QuickDraw port and take mouse and key events.
 * Parents own their subviews, and frames share the port's coordinates, so no conversion happens
 * between levels. Update finds the visible area, opens a drawing scope and runs DrawTree;
 * BeginDrawing and EndDrawing save and restore port state on a per-view stack. HandleMouseDown and
 * HandleKey pass events on to the clicked or focused view. While an overlay hides part of another
 * port, affected drawing is noted in a pending list shared by the views and repeated once the
 * overlay is cleared.
 */
#include "host/library/CPlugInView.h"

#include <algorithm>

#include "framework/foundation/core/Limits.h"
#include "host/library/CDAEError.h"
#include "host/library/CProcessGroupInterface.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/ResourceManager.h"

namespace {

constexpr int kMaxPending = Morvik::Limits::kOverlaidViewUpdates;

// The view pointer is borrowed, so the view's destructor has to drop its entry. The area is in the
// view's port coordinates.
struct SPendingUpdate
{
    CPlugInView* view;
    Rect area;
};

// The overlay state is shared by the views. The rectangle is kept in global coordinates so it can
// be compared with views in other ports.
CGrafPtr gOverlayPort = nullptr;
Rect gOverlayRect = {0, 0, 0, 0};
SPendingUpdate gPending[kMaxPending];
int16_t gPendingCount = 0;
// There is one slot, so ApplyBackPattern and RestoreBackPattern must be paired and not nested.
PixPatHandle gSavedBackPattern = nullptr;
const RGBColor kHighlightForeColor = {0x0000, 0x6666, 0xFFFF};

// Brackets drawing so the state is restored also when drawing throws.
class CDrawingScope
{
public:
    // If BeginDrawing throws, this object was never constructed and its destructor does not run,
    // so BeginDrawing has to undo its own work.
    CDrawingScope(CPlugInView* view, const Rect* area) : m_view(view) { m_view->BeginDrawing(area); }
    ~CDrawingScope()
    {
        // An exception leaving a destructor would end the program, so the error stops here.
        try {
            m_view->EndDrawing();
        } catch (const CDAEError&) {
        }
    }

private:
    CPlugInView* m_view;
};

// Rectangles that don't meet give an empty one, since SectRect then sets its result to zeros.
Rect Intersection(const Rect& a, const Rect& b)
{
    Rect out;
    SectRect(&a, &b, &out);
    return out;
}

} // namespace

void CPlugInView::YieldGroupToHost()
{
    if (CProcessGroupInterface* group = GroupSingleton())
        group->YieldToHost();
}

// A new view has no port and is disabled, so it needs SetPort before it can draw and SetEnabled
// before it takes clicks. The wide limit rectangle leaves clipping to the frame until SetLimitRect
// narrows it.
CPlugInView::CPlugInView()
    : m_foreColor{0, 0, 0}
    , m_backColor{0x8888, 0x8888, 0x8888}
    , m_port(nullptr)
    , m_parent(nullptr)
    , m_focus(nullptr)
    , m_active(false)
    , m_origin{0, 0}
    , m_frame{0, 0, 0, 0}
    , m_limit{-32000, -32000, 32000, 32000}
    , m_enabled(false)
    , m_highlighted(false)
    , m_draggable(false)
    , m_dragging(false)
    , m_id(kNoID)
    , m_firstSubView(nullptr)
    , m_nextSibling(nullptr)
    , m_stack()
    , m_stackDepth(0)
{
}

// Subviews are deleted with their parent, and unlinking each one first keeps the list valid during
// the loop. This view does not unlink itself from its own parent, so code deleting a single
// subview must call RemoveSubView beforehand.
CPlugInView::~CPlugInView()
{
    while (m_firstSubView) {
        CPlugInView* view = m_firstSubView;
        RemoveSubView(view);
        delete view;
    }
    // Deferred updates must not outlive their view.
    DropPending(this);
    while (m_stackDepth > 0) {
        --m_stackDepth;
        DisposeRgn(m_stack[m_stackDepth].savedClip);
    }
}

void CPlugInView::SetUp()
{
    LoadContents();
}

void CPlugInView::AttachItem(void*)
{
}

// With nest set, the view goes down into the first subview whose frame fully contains its own, and
// so on recursively: a frame of 10 to 20 both ways lands inside a sibling spanning 0 to 50.
// Otherwise it joins the end of this view's list. The port is not passed on here; that takes a
// SetPort call.
void CPlugInView::AddSubView(CPlugInView* view, bool nest)
{
    if (!view)
        return;
    if (nest) {
        for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
            const Rect& f = view->m_frame;
            const Rect& sf = s->m_frame;
            if (f.top >= sf.top && f.left >= sf.left && sf.bottom >= f.bottom && sf.right >= f.right) {
                s->AddSubView(view, true);
                return;
            }
        }
    }
    if (m_firstSubView) {
        m_firstSubView->AppendSibling(view);
        return;
    }
    m_firstSubView = view;
    view->SetParent(this);
    view->m_nextSibling = nullptr;
}

// Works from any sibling, since it walks to the end of the chain. The added view's own link is
// cleared, so siblings it had before do not come along.
void CPlugInView::AppendSibling(CPlugInView* view)
{
    if (!view)
        return;
    view->SetParent(m_parent);
    CPlugInView* last = this;
    while (last->m_nextSibling)
        last = last->m_nextSibling;
    last->m_nextSibling = view;
    view->m_nextSibling = nullptr;
}

void CPlugInView::SetParent(CPlugInView* parent)
{
    m_parent = parent;
}

// Returns the deepest view under the point. Where siblings overlap, the one earlier in the list
// wins.
CPlugInView* CPlugInView::FindViewAt(Point pt)
{
    if (!PtInRect(pt, &m_frame))
        return nullptr;
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
        if (PtInRect(pt, &s->m_frame))
            return s->FindViewAt(pt);
    }
    return this;
}

void CPlugInView::SubViewDragged(CPlugInView*)
{
}

void CPlugInView::Deactivate()
{
    m_active = false;
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->Deactivate();
}

void CPlugInView::Activate()
{
    m_active = true;
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->Activate();
}

void CPlugInView::SetPort(CGrafPtr port)
{
    m_port = port;
    if (port) {
        Rect bounds;
        GetPortBounds(port, &bounds);
        // Point stores the vertical value first, hence top before left. BeginDrawing sets this
        // origin again each time.
        m_origin = Point{bounds.top, bounds.left};
    }
    // Losing the port also ends editing and drops the focus. The test against this prevents
    // endless recursion, because m_focus is still set at that moment.
    if (!port && m_focus) {
        if (m_focus != this)
            m_focus->SetPort(nullptr);
        m_focus->EndEditing(false);
        m_focus = nullptr;
    }
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->SetPort(port);
}

Rect CPlugInView::GetRect()
{
    return m_frame;
}

void CPlugInView::Show()
{
    if (m_frame.left < 8192)
        return;
    if (m_port)
        Invalidate();
    Offset(-16384, 0);
    if (m_port)
        Invalidate();
}

// Hiding moves the view and its subviews far to the right instead of keeping a flag. A left edge
// of 100 becomes 16484, which is above 8191, so a second Hide does nothing, and Show brings it
// back to 100. Invalidating before and after the move covers both places.
void CPlugInView::Hide()
{
    if (m_frame.left > 8191)
        return;
    if (m_port)
        Invalidate();
    Offset(16384, 0);
    if (m_port)
        Invalidate();
}

int16_t CPlugInView::KeyDown(int16_t, uint8_t* handled)
{
    if (handled)
        *handled = 0;
    return 0;
}

void CPlugInView::EndEditing(bool)
{
}

void CPlugInView::BeginEditing()
{
}

bool CPlugInView::AcceptsFocus()
{
    return false;
}

// Needs a non-null m_focus. One pass over the siblings notes the first and last candidates on
// either side of the focus, which is enough to wrap around. With A, B, C and D all eligible, going
// forwards from D gives A and going backwards from A gives D. If no other sibling qualifies, the
// focus itself is returned when eligible, else null.
CPlugInView* CPlugInView::NextFocusCandidate(bool backwards)
{
    CPlugInView* first = m_focus->m_parent ? m_focus->m_parent->m_firstSubView : m_focus;
    auto candidate = [](CPlugInView* v) { return v->AcceptsFocus() && v->IsEnabled(); };
    CPlugInView* before = nullptr; // last candidate before the focus
    CPlugInView* firstBefore = nullptr;
    CPlugInView* firstAfter = nullptr;
    CPlugInView* lastAfter = nullptr;
    bool after = false;
    for (CPlugInView* v = first; v; v = v->m_nextSibling) {
        if (v == m_focus) {
            after = true;
            continue;
        }
        if (!candidate(v))
            continue;
        if (after) {
            if (!firstAfter)
                firstAfter = v;
            lastAfter = v;
        } else {
            if (!firstBefore)
                firstBefore = v;
            before = v;
        }
    }
    bool focusCounts = candidate(m_focus);
    if (!backwards) {
        if (firstAfter)
            return firstAfter;
        if (firstBefore)
            return firstBefore;
        return focusCounts ? m_focus : nullptr;
    }
    if (before)
        return before;
    if (lastAfter)
        return lastAfter;
    return focusCounts ? m_focus : nullptr;
}

int16_t CPlugInView::HandleKey(EventRecord* event, uint8_t* handled)
{
    uint8_t scratch = 0;
    if (!handled)
        handled = &scratch;
    *handled = 0;
    if (!event)
        return 0;
    // Opened before the focus test, so a view without a port throws here even when nothing has the
    // focus. Editing code then draws with this view's port and origin in place.
    CDrawingScope scope(this, nullptr);
    if (!m_focus)
        return 0;
    int16_t character = int16_t(event->message & 0xFF);
    switch (character) {
    case 3:
        m_focus->EndEditing(true);
        m_focus->BeginEditing();
        *handled = 1;
        break;
    // Tab moves the focus, backwards with shift. The search starts from m_focus, so the field is
    // replaced only afterwards; a null result leaves no view focused.
    case 9: {
        m_focus->EndEditing(true);
        *handled = 1;
        CPlugInView* next = NextFocusCandidate((event->modifiers & shiftKey) != 0);
        m_focus = next;
        if (next)
            next->BeginEditing();
        break;
    }
    case 13:
        m_focus->EndEditing(true);
        m_focus = nullptr;
        *handled = 1;
        break;
    case 27:
        m_focus->EndEditing(false);
        m_focus = nullptr;
        *handled = 1;
        break;
    // Other characters go to the focused view, which decides whether to report them as handled.
    default: m_focus->KeyDown(character, handled); break;
    }
    return 0;
}

int16_t CPlugInView::HandleMouseDown(EventRecord* event)
{
    if (!event)
        return 0;
    CDrawingScope scope(this, nullptr);
    CPlugInView* target = FindViewAt(event->where);
    // A click on a disabled view goes to its nearest enabled ancestor; if there is none, it just
    // clears the focus.
    while (target && !target->IsEnabled())
        target = target->m_parent;
    if (m_focus && m_focus != target) {
        m_focus->EndEditing(false);
        m_focus = nullptr;
    }
    if (target) {
        if (target->AcceptsFocus() && m_active)
            m_focus = target;
        // The target works on a copy, so its changes do not reach the caller's event.
        EventRecord copy = *event;
        target->Click(&copy);
    }
    return 0;
}

// Follows the mouse while the button is down and highlights the view when the pointer is inside.
// GetMouse answers in the current port's coordinates, so a drawing scope must be open, as
// HandleMouseDown arranges.
void CPlugInView::TrackMouse(EventRecord*, bool synthetic)
{
    if (!StillDown() || synthetic)
        return;
    bool inside = false;
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        bool in = PtInRect(pt, &m_frame);
        if (in != inside) {
            inside = in;
            SetHighlight(in);
        }
        YieldGroupToHost();
    }
    SetHighlight(false);
}

// Moves a subview with the mouse while keeping it inside this view's frame less a one-pixel
// border.
void CPlugInView::DragSubView(EventRecord* event, CPlugInView* view)
{
    if (!event || !view)
        return;
    Point last = event->where;
    const Rect& f = view->m_frame;
    Rect allowed = m_frame;
    InsetRect(&allowed, 1, 1);
    // Turns the border into limits for the mouse by adding the grab distances. With an inner span
    // of 1 to 99, a view from 10 to 30 and a grab at 15, the mouse may go from 1 + 5 = 6 to 99 -
    // 15 = 84, which puts the view's edges at 1 and 99.
    allowed.left = int16_t(allowed.left + (last.h - f.left));
    allowed.top = int16_t(allowed.top + (last.v - f.top));
    allowed.right = int16_t(allowed.right - (f.right - last.h));
    allowed.bottom = int16_t(allowed.bottom - (f.bottom - last.v));
    view->m_dragging = true;
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        pt.h = std::max(allowed.left, std::min(pt.h, allowed.right));
        pt.v = std::max(allowed.top, std::min(pt.v, allowed.bottom));
        if (pt.h != last.h || pt.v != last.v) {
            view->OffsetRedrawing(int16_t(pt.h - last.h), int16_t(pt.v - last.v));
            SubViewDragged(view);
            // Keeps the pinned point, not the raw mouse position, so the next step is measured
            // from where the view really is.
            last = pt;
        }
        YieldGroupToHost();
    }
    view->m_dragging = false;
}

// Draws the parent first so that subviews appear on top of it. A subview gets just the part of the
// area that overlaps its frame and is skipped when there is none.
void CPlugInView::DrawTree(Rect* area)
{
    Rect whole = m_frame;
    if (!area)
        area = &whole;
    Draw(area);
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
        Rect part;
        if (SectRect(&s->m_frame, area, &part))
            s->DrawTree(&part);
    }
}

// Does nothing without a port or when the given area misses the visible part, so callers need not
// check either.
void CPlugInView::Update(Rect* area)
{
    if (!m_port)
        return;
    Rect clip;
    GetVisibleRect(&clip);
    if (area && !SectRect(&clip, area, &clip))
        return;
    CDrawingScope scope(this, &clip);
    DrawTree(&clip);
}

// Each view in the tree yields to the host once per pass, after its subviews have run.
void CPlugInView::Idle(int32_t argument)
{
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->Idle(argument);
    YieldGroupToHost();
}

void CPlugInView::SetHighlight(bool highlighted)
{
    // Stopping on an unchanged state avoids a redraw at each repeated call.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    Update(nullptr);
}

void CPlugInView::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CPlugInView::IsEnabled()
{
    return m_enabled;
}

// Subview frames are in the same coordinates as this one, so they have to move by the same amount.
// Nothing is redrawn; OffsetInvalidating and OffsetRedrawing take care of that.
void CPlugInView::Offset(int16_t dh, int16_t dv)
{
    OffsetRect(&m_frame, dh, dv);
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->Offset(dh, dv);
}

void CPlugInView::GetForeColor(RGBColor* out)
{
    if (out)
        *out = m_highlighted ? kHighlightForeColor : m_foreColor;
}

// The topmost view decides the colour, so a colour set on a subview does not show up here while it
// has a parent.
void CPlugInView::GetBackColor(RGBColor* out)
{
    if (m_parent)
        m_parent->GetBackColor(out);
    else if (out)
        *out = m_backColor;
}

void CPlugInView::SetForeColor(const RGBColor* colour)
{
    if (colour)
        m_foreColor = *colour;
}

void CPlugInView::SetBackColor(const RGBColor* colour)
{
    if (colour)
        m_backColor = *colour;
}

PixPatHandle CPlugInView::GetBackPattern()
{
    return m_parent ? m_parent->GetBackPattern() : nullptr;
}

void CPlugInView::ApplyBackPattern()
{
    PixPatHandle pattern = GetBackPattern();
    if (!pattern) {
        Pattern white;
        BackPat(GetQDGlobalsWhite(&white));
        return;
    }
    // The port's present pattern is fetched before the new one is set, so that RestoreBackPattern
    // can put it back. If no PixPat can be made, the port keeps its pattern.
    PixPatHandle saved = NewPixPat();
    if (!saved)
        return;
    GetPortBackPixPat(m_port, saved);
    if (gSavedBackPattern)
        DisposePixPat(gSavedBackPattern);
    gSavedBackPattern = saved;
    BackPixPat(pattern);
}

void CPlugInView::RestoreBackPattern()
{
    if (!gSavedBackPattern)
        return;
    BackPixPat(gSavedBackPattern);
    // The port keeps its own copy, so the saved pattern is ours to free.
    DisposePixPat(gSavedBackPattern);
    gSavedBackPattern = nullptr;
}

void CPlugInView::GetControlIndex(int32_t* out)
{
    if (out)
        *out = 0;
}

bool CPlugInView::IsProcessControl()
{
    return false;
}

bool CPlugInView::IsHostHighlighted()
{
    return m_parent ? m_parent->IsHostHighlighted() : false;
}

void CPlugInView::GetHostHighlight(int16_t* colour, int16_t* value, char* text)
{
    if (m_parent) {
        m_parent->GetHostHighlight(colour, value, text);
        return;
    }
    if (colour)
        *colour = 0;
    if (value)
        *value = 0;
}

PixPatHandle CPlugInView::LoadPixPat(int16_t id)
{
    // Get1Resource looks in the current resource file alone, while GetPixPat searches further
    // files too. This probe therefore rejects an id that exists just in another file; its handle
    // is not needed afterwards.
    Handle resource = Get1Resource(FicFourCC("ppat"), id);
    if (!resource)
        return nullptr;
    ReleaseResource(resource);
    return GetPixPat(id);
}

void CPlugInView::LoadContents()
{
    // BindSubViews recurses through the whole tree, so starting it from the root alone avoids
    // binding subviews repeatedly.
    if (!m_parent)
        BindSubViews();
}

void CPlugInView::BindSubViews()
{
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->BindSubViews();
}

void CPlugInView::UnbindSubViews()
{
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling)
        s->UnbindSubViews();
}

void CPlugInView::EraseBackground(Rect* area)
{
    // Only a view without a parent erases. A subview doing so would wipe out what its parent has
    // just drawn.
    if (m_parent)
        return;
    RGBColor savedBack;
    ::GetBackColor(&savedBack);
    RGBColor back;
    GetBackColor(&back);
    RGBBackColor(&back);
    ApplyBackPattern();
    Rect erase = area ? Intersection(*area, m_frame) : m_frame;
    EraseRect(&erase);
    RestoreBackPattern();
    RGBBackColor(&savedBack);
}

void CPlugInView::Draw(Rect* area)
{
    EraseBackground(area);
}

void CPlugInView::Click(EventRecord* event)
{
    if (!event)
        return;
    // A draggable view stays highlighted during the drag, and its parent does the moving because
    // the parent's frame sets the limits.
    if (m_draggable) {
        SetHighlight(true);
        if (m_parent)
            m_parent->DragSubView(event, this);
        SetHighlight(false);
    } else if (IsEnabled()) {
        TrackMouse(event, event->message == kSyntheticClick);
    }
}

void CPlugInView::SetOverlayPort(CGrafPtr port, const Rect* area)
{
    gOverlayPort = port;
    if (area) {
        gOverlayRect = *area;
        Point topLeft{gOverlayRect.top, gOverlayRect.left};
        Point bottomRight{gOverlayRect.bottom, gOverlayRect.right};
        // The conversion uses the current port, so the caller must have made current the port in
        // whose coordinates the area is given.
        LocalToGlobal(&topLeft);
        LocalToGlobal(&bottomRight);
        gOverlayRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    }
    if (port)
        return;
    // Runs when the overlay is cleared. gOverlayPort is already null, so these updates do not
    // record themselves again, and each entry is copied and taken off the list before its view
    // draws.
    while (gPendingCount > 0) {
        SPendingUpdate entry = gPending[--gPendingCount];
        entry.view->Update(&entry.area);
    }
}

int16_t CPlugInView::GetPendingUpdateCount()
{
    return gPendingCount;
}

// Closes the gaps in place and keeps the order: dropping B from A, B, C leaves A, C and a count of
// 2.
void CPlugInView::DropPending(CPlugInView* view)
{
    int16_t kept = 0;
    for (int16_t i = 0; i < gPendingCount; ++i) {
        if (gPending[i].view != view)
            gPending[kept++] = gPending[i];
    }
    gPendingCount = kept;
}

// A view has at most one entry, which grows to enclose further areas: 0 to 10 joined with 5 to 20
// becomes 0 to 20. A new view arriving at a full list throws.
void CPlugInView::RecordPending(const Rect& clip)
{
    for (int16_t i = 0; i < gPendingCount; ++i) {
        if (gPending[i].view == this) {
            UnionRect(&gPending[i].area, &clip, &gPending[i].area);
            return;
        }
    }
    if (gPendingCount >= kMaxPending)
        throw CDAEError(HostError::kPrecondition);
    gPending[gPendingCount++] = SPendingUpdate{this, clip};
}

void CPlugInView::GetFrameRect(Rect* out) const
{
    if (out)
        *out = m_frame;
}

void CPlugInView::SetFrameRect(const Rect* frame)
{
    if (frame)
        m_frame = *frame;
}

void CPlugInView::SetLimitRect(const Rect* limit)
{
    if (limit)
        m_limit = *limit;
}

// Unlinks a direct subview without deleting it, so the caller takes over ownership. Pass direct
// subviews only, because the view's parent and sibling links are cleared even if it was not found
// in this list.
void CPlugInView::RemoveSubView(CPlugInView* view)
{
    if (!view)
        return;
    if (m_firstSubView == view) {
        m_firstSubView = view->m_nextSibling;
    } else {
        for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
            if (s->m_nextSibling == view) {
                s->m_nextSibling = view->m_nextSibling;
                break;
            }
        }
    }
    view->SetParent(nullptr);
    view->m_nextSibling = nullptr;
}

// Checks the direct subviews before going deeper, so a direct match wins over a nested one. kNoID
// marks views without an id and matches nothing.
CPlugInView* CPlugInView::FindSubViewByID(uint32_t id)
{
    if (id == kNoID)
        return nullptr;
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
        if (s->m_id == id)
            return s;
    }
    for (CPlugInView* s = m_firstSubView; s; s = s->m_nextSibling) {
        if (CPlugInView* hit = s->FindSubViewByID(id))
            return hit;
    }
    return nullptr;
}

// Intersects frame and limit with those of the ancestors, which works without conversion because
// they share coordinates.
void CPlugInView::GetVisibleRect(Rect* out)
{
    Rect visible = Intersection(m_limit, m_frame);
    if (m_parent) {
        Rect parentVisible;
        m_parent->GetVisibleRect(&parentVisible);
        visible = Intersection(visible, parentVisible);
    }
    if (out)
        *out = visible;
}

void CPlugInView::BeginDrawing(const Rect* area)
{
    if (!m_port)
        throw CDAEError(HostError::kObjectMissing);
    if (m_stackDepth >= 4)
        throw CDAEError(HostError::kPrecondition);
    // Allocated before the port is touched, so a failure here leaves the drawing state as it was.
    RgnHandle savedClip = NewRgn();
    if (!savedClip)
        throw CDAEError(HostError::kObjectMissing);

    SDrawingState state;
    ::GetPort(&state.savedPort);
    ::SetPort(m_port);
    PenMode(8);
    TextMode(8);
    // The clip is read before SetOrigin and so belongs to the old origin. EndDrawing depends on
    // this.
    GetClip(savedClip);
    Rect bounds;
    GetPortBounds(m_port, &bounds);
    state.savedOrigin = Point{bounds.top, bounds.left};
    state.savedClip = savedClip;
    SetOrigin(m_origin.h, m_origin.v);
    // Pushed before clipping starts, so that EndDrawing can undo the setup if ClipForDrawing
    // throws.
    m_stack[m_stackDepth++] = state;

    try {
        ClipForDrawing(area);
    } catch (...) {
        EndDrawing();
        throw;
    }
}

// Must run after BeginDrawing has set port and origin, because GlobalToLocal converts the overlay
// into the current port's coordinates.
void CPlugInView::ClipForDrawing(const Rect* area)
{
    Rect clip = Intersection(m_limit, m_frame);
    if (m_parent) {
        Rect parentVisible;
        m_parent->GetVisibleRect(&parentVisible);
        clip = Intersection(clip, parentVisible);
    }
    if (area)
        clip = Intersection(clip, *area);

    if (gOverlayPort && gOverlayPort != m_port) {
        Point topLeft{gOverlayRect.top, gOverlayRect.left};
        Point bottomRight{gOverlayRect.bottom, gOverlayRect.right};
        GlobalToLocal(&topLeft);
        GlobalToLocal(&bottomRight);
        Rect overlay{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        Rect common;
        if (SectRect(&overlay, &clip, &common)) {
            RgnHandle clipRgn = NewRgn();
            RgnHandle overlayRgn = NewRgn();
            if (clipRgn && overlayRgn) {
                RectRgn(clipRgn, &clip);
                RectRgn(overlayRgn, &overlay);
                // Cuts the overlay out of the clip. A clip of 0 to 100 both ways under an overlay
                // covering its right half keeps columns 0 to 50, while the full clip is recorded
                // for a later update.
                DiffRgn(clipRgn, overlayRgn, clipRgn);
                SetClip(clipRgn);
            }
            DisposeRgn(clipRgn);
            DisposeRgn(overlayRgn);
            RecordPending(clip);
            return;
        }
    }
    ClipRect(&clip);
}

void CPlugInView::EndDrawing()
{
    if (m_stackDepth <= 0)
        throw CDAEError(HostError::kPrecondition);
    SDrawingState state = m_stack[--m_stackDepth];
    // The origin goes back before the clip, since the saved clip is in the old origin's
    // coordinates. The port is switched last because both calls act on the current port.
    SetOrigin(state.savedOrigin.h, state.savedOrigin.v);
    SetClip(state.savedClip);
    DisposeRgn(state.savedClip);
    ::SetPort(state.savedPort);
}

void CPlugInView::Invalidate()
{
    if (!m_port)
        return;
    CDrawingScope scope(this, nullptr);
    InvalWindowRect(GetWindowFromPort(m_port), &m_frame);
}

void CPlugInView::MoveTo(int16_t h, int16_t v)
{
    // Turns the target corner into a distance: from left 30 to h 50 is a shift of 20. Subviews
    // move along.
    OffsetInvalidating(int16_t(h - m_frame.left), int16_t(v - m_frame.top));
}

void CPlugInView::OffsetInvalidating(int16_t dh, int16_t dv)
{
    if (dh == 0 && dv == 0)
        return;
    if (m_port)
        Invalidate();
    Offset(dh, dv);
    if (m_port)
        Invalidate();
}

CPlugInView* CPlugInView::GetRoot()
{
    CPlugInView* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

// Moves the view and redraws at once instead of waiting for an update event.
void CPlugInView::OffsetRedrawing(int16_t dh, int16_t dv)
{
    if (!m_port) {
        Offset(dh, dv);
        return;
    }
    if (dh == 0 && dv == 0)
        return;
    CDrawingScope scope(this, nullptr);
    Rect oldFrame = m_frame;
    Offset(dh, dv);
    Rect newFrame = m_frame;
    Rect uncovered[2];
    int count = 0;
    Rect common;
    // Old and new frames have the same size, so at most two strips are uncovered. Moving a frame
    // of 0 to 10 both ways by 3 right and 2 down leaves a strip 3 wide and 10 high, and one 7 wide
    // and 2 high above the overlap.
    if (SectRect(&oldFrame, &newFrame, &common)) {
        // A vertical strip beside the new frame, then a horizontal one above or below it.
        if (oldFrame.left < common.left)
            uncovered[count++] = Rect{oldFrame.top, oldFrame.left, oldFrame.bottom, common.left};
        else if (common.right < oldFrame.right)
            uncovered[count++] = Rect{oldFrame.top, common.right, oldFrame.bottom, oldFrame.right};
        if (oldFrame.top < common.top)
            uncovered[count++] = Rect{oldFrame.top, common.left, common.top, common.right};
        else if (common.bottom < oldFrame.bottom)
            uncovered[count++] = Rect{common.bottom, common.left, oldFrame.bottom, common.right};
    } else {
        uncovered[count++] = oldFrame;
    }
    Update(&newFrame);
    // The root redraws the strips because they may show the background or other views, and the
    // background is erased by the root.
    CPlugInView* root = GetRoot();
    for (int i = 0; i < count; ++i)
        root->Update(&uncovered[i]);
}

int16_t CPlugInView::UsePlugInResFile()
{
    // The leading :: selects the global function; without it the method would call itself.
    return ::UsePlugInResFile();
}

void CPlugInView::RestorePlugInResFile(int16_t previous)
{
    ::RestorePlugInResFile(previous);
}
