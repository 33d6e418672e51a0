#include "host/library/CPlugInView.h"

#include <algorithm>

#include "host/library/CDAEError.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/ResourceManager.h"

namespace {

constexpr int kMaxPending = 128;
constexpr uint32_t kSyntheticClick = 0x12345678;

struct SPendingUpdate
{
    CPlugInView* view;
    Rect area;
};

CGrafPtr gOverlayPort = nullptr;
Rect gOverlayRect = {0, 0, 0, 0};
SPendingUpdate gPending[kMaxPending];
int16_t gPendingCount = 0;
PixPatHandle gSavedBackPattern = nullptr;
const RGBColor kHighlightForeColor = {0x0000, 0x6666, 0xFFFF};

// Brackets drawing so the state is restored also when drawing throws.
class CDrawingScope
{
public:
    CDrawingScope(CPlugInView* view, const Rect* area) : mView(view) { mView->BeginDrawing(area); }
    ~CDrawingScope()
    {
        try {
            mView->EndDrawing();
        } catch (const CDAEError&) {
        }
    }

private:
    CPlugInView* mView;
};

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

CPlugInView::CPlugInView()
    : mForeColor{0, 0, 0}
    , mBackColor{0x8888, 0x8888, 0x8888}
    , mPort(nullptr)
    , mParent(nullptr)
    , mFocus(nullptr)
    , mActive(false)
    , mOrigin{0, 0}
    , mFrame{0, 0, 0, 0}
    , mLimit{-32000, -32000, 32000, 32000}
    , mEnabled(false)
    , mHighlighted(false)
    , mDraggable(false)
    , mDragging(false)
    , mID(kNoID)
    , mFirstSubView(nullptr)
    , mNextSibling(nullptr)
    , mStack()
    , mStackDepth(0)
{
}

CPlugInView::~CPlugInView()
{
    while (mFirstSubView) {
        CPlugInView* view = mFirstSubView;
        RemoveSubView(view);
        delete view;
    }
    // Deferred updates must not outlive their view.
    DropPending(this);
    while (mStackDepth > 0) {
        --mStackDepth;
        DisposeRgn(mStack[mStackDepth].savedClip);
    }
}

void CPlugInView::SetUp()
{
    LoadContents();
}

void CPlugInView::AttachItem(void*)
{
}

void CPlugInView::AddSubView(CPlugInView* view, bool nest)
{
    if (!view)
        return;
    if (nest) {
        for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
            const Rect& f = view->mFrame;
            const Rect& sf = s->mFrame;
            if (f.top >= sf.top && f.left >= sf.left && sf.bottom >= f.bottom && sf.right >= f.right) {
                s->AddSubView(view, true);
                return;
            }
        }
    }
    if (mFirstSubView) {
        mFirstSubView->AppendSibling(view);
        return;
    }
    mFirstSubView = view;
    view->SetParent(this);
    view->mNextSibling = nullptr;
}

void CPlugInView::AppendSibling(CPlugInView* view)
{
    if (!view)
        return;
    view->SetParent(mParent);
    CPlugInView* last = this;
    while (last->mNextSibling)
        last = last->mNextSibling;
    last->mNextSibling = view;
    view->mNextSibling = nullptr;
}

void CPlugInView::SetParent(CPlugInView* parent)
{
    mParent = parent;
}

CPlugInView* CPlugInView::FindViewAt(Point pt)
{
    if (!PtInRect(pt, &mFrame))
        return nullptr;
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
        if (PtInRect(pt, &s->mFrame))
            return s->FindViewAt(pt);
    }
    return this;
}

void CPlugInView::SubViewDragged(CPlugInView*)
{
}

void CPlugInView::Deactivate()
{
    mActive = false;
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->Deactivate();
}

void CPlugInView::Activate()
{
    mActive = true;
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->Activate();
}

void CPlugInView::SetPort(CGrafPtr port)
{
    mPort = port;
    if (port) {
        Rect bounds;
        GetPortBounds(port, &bounds);
        mOrigin = Point{bounds.top, bounds.left};
    }
    if (!port && mFocus) {
        if (mFocus != this)
            mFocus->SetPort(nullptr);
        mFocus->EndEditing(false);
        mFocus = nullptr;
    }
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->SetPort(port);
}

Rect CPlugInView::GetRect()
{
    return mFrame;
}

void CPlugInView::Show()
{
    if (mFrame.left < 8192)
        return;
    if (mPort)
        Invalidate();
    Offset(-16384, 0);
    if (mPort)
        Invalidate();
}

void CPlugInView::Hide()
{
    if (mFrame.left > 8191)
        return;
    if (mPort)
        Invalidate();
    Offset(16384, 0);
    if (mPort)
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

CPlugInView* CPlugInView::NextFocusCandidate(bool backwards)
{
    CPlugInView* first = mFocus->mParent ? mFocus->mParent->mFirstSubView : mFocus;
    auto candidate = [](CPlugInView* v) { return v->AcceptsFocus() && v->IsEnabled(); };
    CPlugInView* before = nullptr; // last candidate before the focus
    CPlugInView* firstBefore = nullptr;
    CPlugInView* firstAfter = nullptr;
    CPlugInView* lastAfter = nullptr;
    bool after = false;
    for (CPlugInView* v = first; v; v = v->mNextSibling) {
        if (v == mFocus) {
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
    bool focusCounts = candidate(mFocus);
    if (!backwards) {
        if (firstAfter)
            return firstAfter;
        if (firstBefore)
            return firstBefore;
        return focusCounts ? mFocus : nullptr;
    }
    if (before)
        return before;
    if (lastAfter)
        return lastAfter;
    return focusCounts ? mFocus : nullptr;
}

int16_t CPlugInView::HandleKey(EventRecord* event, uint8_t* handled)
{
    uint8_t scratch = 0;
    if (!handled)
        handled = &scratch;
    *handled = 0;
    if (!event)
        return 0;
    CDrawingScope scope(this, nullptr);
    if (!mFocus)
        return 0;
    int16_t character = int16_t(event->message & 0xFF);
    switch (character) {
    case 3:
        mFocus->EndEditing(true);
        mFocus->BeginEditing();
        *handled = 1;
        break;
    case 9: {
        mFocus->EndEditing(true);
        *handled = 1;
        CPlugInView* next = NextFocusCandidate((event->modifiers & shiftKey) != 0);
        mFocus = next;
        if (next)
            next->BeginEditing();
        break;
    }
    case 13:
        mFocus->EndEditing(true);
        mFocus = nullptr;
        *handled = 1;
        break;
    case 27:
        mFocus->EndEditing(false);
        mFocus = nullptr;
        *handled = 1;
        break;
    default: mFocus->KeyDown(character, handled); break;
    }
    return 0;
}

int16_t CPlugInView::HandleMouseDown(EventRecord* event)
{
    if (!event)
        return 0;
    CDrawingScope scope(this, nullptr);
    CPlugInView* target = FindViewAt(event->where);
    while (target && !target->IsEnabled())
        target = target->mParent;
    if (mFocus && mFocus != target) {
        mFocus->EndEditing(false);
        mFocus = nullptr;
    }
    if (target) {
        if (target->AcceptsFocus() && mActive)
            mFocus = target;
        EventRecord copy = *event;
        target->Click(&copy);
    }
    return 0;
}

void CPlugInView::TrackMouse(EventRecord*, bool synthetic)
{
    if (!StillDown() || synthetic)
        return;
    bool inside = false;
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        bool in = PtInRect(pt, &mFrame);
        if (in != inside) {
            inside = in;
            SetHighlight(in);
        }
        YieldGroupToHost();
    }
    SetHighlight(false);
}

void CPlugInView::DragSubView(EventRecord* event, CPlugInView* view)
{
    if (!event || !view)
        return;
    Point last = event->where;
    const Rect& f = view->mFrame;
    Rect allowed = mFrame;
    InsetRect(&allowed, 1, 1);
    allowed.left = int16_t(allowed.left + (last.h - f.left));
    allowed.top = int16_t(allowed.top + (last.v - f.top));
    allowed.right = int16_t(allowed.right - (f.right - last.h));
    allowed.bottom = int16_t(allowed.bottom - (f.bottom - last.v));
    view->mDragging = true;
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        pt.h = std::max(allowed.left, std::min(pt.h, allowed.right));
        pt.v = std::max(allowed.top, std::min(pt.v, allowed.bottom));
        if (pt.h != last.h || pt.v != last.v) {
            view->OffsetRedrawing(int16_t(pt.h - last.h), int16_t(pt.v - last.v));
            SubViewDragged(view);
            last = pt;
        }
        YieldGroupToHost();
    }
    view->mDragging = false;
}

void CPlugInView::DrawTree(Rect* area)
{
    Rect whole = mFrame;
    if (!area)
        area = &whole;
    Draw(area);
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
        Rect part;
        if (SectRect(&s->mFrame, area, &part))
            s->DrawTree(&part);
    }
}

void CPlugInView::Update(Rect* area)
{
    if (!mPort)
        return;
    Rect clip;
    GetVisibleRect(&clip);
    if (area && !SectRect(&clip, area, &clip))
        return;
    CDrawingScope scope(this, &clip);
    DrawTree(&clip);
}

void CPlugInView::Idle(int32_t argument)
{
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->Idle(argument);
    YieldGroupToHost();
}

void CPlugInView::SetHighlight(bool highlighted)
{
    if (mHighlighted == highlighted)
        return;
    mHighlighted = highlighted;
    Update(nullptr);
}

void CPlugInView::SetEnabled(bool enabled)
{
    mEnabled = enabled;
}

bool CPlugInView::IsEnabled()
{
    return mEnabled;
}

void CPlugInView::Offset(int16_t dh, int16_t dv)
{
    OffsetRect(&mFrame, dh, dv);
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->Offset(dh, dv);
}

void CPlugInView::GetForeColor(RGBColor* out)
{
    if (out)
        *out = mHighlighted ? kHighlightForeColor : mForeColor;
}

void CPlugInView::GetBackColor(RGBColor* out)
{
    if (mParent)
        mParent->GetBackColor(out);
    else if (out)
        *out = mBackColor;
}

void CPlugInView::SetForeColor(const RGBColor* colour)
{
    if (colour)
        mForeColor = *colour;
}

void CPlugInView::SetBackColor(const RGBColor* colour)
{
    if (colour)
        mBackColor = *colour;
}

PixPatHandle CPlugInView::GetBackPattern()
{
    return mParent ? mParent->GetBackPattern() : nullptr;
}

void CPlugInView::ApplyBackPattern()
{
    PixPatHandle pattern = GetBackPattern();
    if (!pattern) {
        Pattern white;
        BackPat(GetQDGlobalsWhite(&white));
        return;
    }
    PixPatHandle saved = NewPixPat();
    if (!saved)
        return;
    GetPortBackPixPat(mPort, saved);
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
    return mParent ? mParent->IsHostHighlighted() : false;
}

void CPlugInView::GetHostHighlight(int16_t* colour, int16_t* value, char* text)
{
    if (mParent) {
        mParent->GetHostHighlight(colour, value, text);
        return;
    }
    if (colour)
        *colour = 0;
    if (value)
        *value = 0;
}

PixPatHandle CPlugInView::LoadPixPat(int16_t id)
{
    Handle resource = Get1Resource(FicFourCC("ppat"), id);
    if (!resource)
        return nullptr;
    ReleaseResource(resource);
    return GetPixPat(id);
}

void CPlugInView::LoadContents()
{
    if (!mParent)
        BindSubViews();
}

void CPlugInView::BindSubViews()
{
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->BindSubViews();
}

void CPlugInView::UnbindSubViews()
{
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling)
        s->UnbindSubViews();
}

void CPlugInView::EraseBackground(Rect* area)
{
    if (mParent)
        return;
    RGBColor savedBack;
    ::GetBackColor(&savedBack);
    RGBColor back;
    GetBackColor(&back);
    RGBBackColor(&back);
    ApplyBackPattern();
    Rect erase = area ? Intersection(*area, mFrame) : mFrame;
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
    if (mDraggable) {
        SetHighlight(true);
        if (mParent)
            mParent->DragSubView(event, this);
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
        LocalToGlobal(&topLeft);
        LocalToGlobal(&bottomRight);
        gOverlayRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    }
    if (port)
        return;
    while (gPendingCount > 0) {
        SPendingUpdate entry = gPending[--gPendingCount];
        entry.view->Update(&entry.area);
    }
}

int16_t CPlugInView::GetPendingUpdateCount()
{
    return gPendingCount;
}

void CPlugInView::DropPending(CPlugInView* view)
{
    int16_t kept = 0;
    for (int16_t i = 0; i < gPendingCount; ++i) {
        if (gPending[i].view != view)
            gPending[kept++] = gPending[i];
    }
    gPendingCount = kept;
}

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
        *out = mFrame;
}

void CPlugInView::SetFrameRect(const Rect* frame)
{
    if (frame)
        mFrame = *frame;
}

void CPlugInView::SetLimitRect(const Rect* limit)
{
    if (limit)
        mLimit = *limit;
}

void CPlugInView::RemoveSubView(CPlugInView* view)
{
    if (!view)
        return;
    if (mFirstSubView == view) {
        mFirstSubView = view->mNextSibling;
    } else {
        for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
            if (s->mNextSibling == view) {
                s->mNextSibling = view->mNextSibling;
                break;
            }
        }
    }
    view->SetParent(nullptr);
    view->mNextSibling = nullptr;
}

CPlugInView* CPlugInView::FindSubViewByID(uint32_t id)
{
    if (id == kNoID)
        return nullptr;
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
        if (s->mID == id)
            return s;
    }
    for (CPlugInView* s = mFirstSubView; s; s = s->mNextSibling) {
        if (CPlugInView* hit = s->FindSubViewByID(id))
            return hit;
    }
    return nullptr;
}

void CPlugInView::GetVisibleRect(Rect* out)
{
    Rect visible = Intersection(mLimit, mFrame);
    if (mParent) {
        Rect parentVisible;
        mParent->GetVisibleRect(&parentVisible);
        visible = Intersection(visible, parentVisible);
    }
    if (out)
        *out = visible;
}

void CPlugInView::BeginDrawing(const Rect* area)
{
    if (!mPort)
        throw CDAEError(HostError::kObjectMissing);
    if (mStackDepth >= 4)
        throw CDAEError(HostError::kPrecondition);
    RgnHandle savedClip = NewRgn();
    if (!savedClip)
        throw CDAEError(HostError::kObjectMissing);

    SDrawingState state;
    ::GetPort(&state.savedPort);
    ::SetPort(mPort);
    PenMode(8);
    TextMode(8);
    GetClip(savedClip);
    Rect bounds;
    GetPortBounds(mPort, &bounds);
    state.savedOrigin = Point{bounds.top, bounds.left};
    state.savedClip = savedClip;
    SetOrigin(mOrigin.h, mOrigin.v);
    mStack[mStackDepth++] = state;

    try {
        ClipForDrawing(area);
    } catch (...) {
        EndDrawing();
        throw;
    }
}

void CPlugInView::ClipForDrawing(const Rect* area)
{
    Rect clip = Intersection(mLimit, mFrame);
    if (mParent) {
        Rect parentVisible;
        mParent->GetVisibleRect(&parentVisible);
        clip = Intersection(clip, parentVisible);
    }
    if (area)
        clip = Intersection(clip, *area);

    if (gOverlayPort && gOverlayPort != mPort) {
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
    if (mStackDepth <= 0)
        throw CDAEError(HostError::kPrecondition);
    SDrawingState state = mStack[--mStackDepth];
    SetOrigin(state.savedOrigin.h, state.savedOrigin.v);
    SetClip(state.savedClip);
    DisposeRgn(state.savedClip);
    ::SetPort(state.savedPort);
}

void CPlugInView::Invalidate()
{
    if (!mPort)
        return;
    CDrawingScope scope(this, nullptr);
    InvalWindowRect(GetWindowFromPort(mPort), &mFrame);
}

void CPlugInView::MoveTo(int16_t h, int16_t v)
{
    OffsetInvalidating(int16_t(h - mFrame.left), int16_t(v - mFrame.top));
}

void CPlugInView::OffsetInvalidating(int16_t dh, int16_t dv)
{
    if (dh == 0 && dv == 0)
        return;
    if (mPort)
        Invalidate();
    Offset(dh, dv);
    if (mPort)
        Invalidate();
}

CPlugInView* CPlugInView::GetRoot()
{
    CPlugInView* root = this;
    while (root->mParent)
        root = root->mParent;
    return root;
}

void CPlugInView::OffsetRedrawing(int16_t dh, int16_t dv)
{
    if (!mPort) {
        Offset(dh, dv);
        return;
    }
    if (dh == 0 && dv == 0)
        return;
    CDrawingScope scope(this, nullptr);
    Rect oldFrame = mFrame;
    Offset(dh, dv);
    Rect newFrame = mFrame;
    Rect uncovered[2];
    int count = 0;
    Rect common;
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
    CPlugInView* root = GetRoot();
    for (int i = 0; i < count; ++i)
        root->Update(&uncovered[i]);
}

int16_t CPlugInView::UsePlugInResFile()
{
    return ::UsePlugInResFile();
}

void CPlugInView::RestorePlugInResFile(int16_t previous)
{
    ::RestorePlugInResFile(previous);
}
