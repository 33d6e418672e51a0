/*
 * Keeps ports, rectangles, regions, colours, patterns and a scripted mouse in memory without
 * drawing pixels. Drawing routines act on the current port chosen by SetPort and append a QDCall
 * to its list, which a test then reads; the clip is stored but does not alter what is recorded.
 * Regions and pixel patterns are handles, pointers to heap pointers, freed by their dispose
 * routines. The current port, the mouse script and the allocation switch are globals that last
 * until something resets them.
 */
#include "platform/quickdraw/QuickDraw.h"

#include <algorithm>
#include <new>

namespace {

CGrafPtr gCurrentPort = nullptr;
std::vector<Point> gMousePath;
// Index of the next position to hand out; once it equals the size of gMousePath the button counts
// as up.
size_t gMouseStep = 0;
// The last position handed out, which GetMouse repeats when the script has run dry.
Point gMouse = {0, 0};
bool gAllocationFails = false;
int gLivePixPats = 0;

void Record(const char* op, const Rect& r, const RGBColor& c)
{
    if (gCurrentPort)
        gCurrentPort->calls.push_back(QDCall{op, r, c, std::string()});
}

// Splits a minus b into at most four rectangles appended to out.
void SubtractRect(const Rect& a, const Rect& b, std::vector<Rect>& out)
{
    // The strips above and below take a's full width and the side strips only the height of the
    // overlap, so the pieces do not overlap. Cutting (40, 40, 60, 60) from (0, 0, 100, 100) gives
    // areas 4000, 4000, 800 and 800, which is 9600 in all.
    Rect s;
    if (!SectRect(&a, &b, &s)) {
        out.push_back(a);
        return;
    }
    if (a.top < s.top)
        out.push_back(Rect{a.top, a.left, s.top, a.right});
    if (s.bottom < a.bottom)
        out.push_back(Rect{s.bottom, a.left, a.bottom, a.right});
    if (a.left < s.left)
        out.push_back(Rect{s.top, a.left, s.bottom, s.left});
    if (s.right < a.right)
        out.push_back(Rect{s.top, s.right, s.bottom, a.right});
}

} // namespace

CGrafPtr QDNewPort(const Rect& bounds)
{
    CGrafPtr port = new OpaqueGrafPtr();
    port->bounds = bounds;
    port->pen = Point{0, 0};
    port->clip = nullptr;
    port->fore = RGBColor{0, 0, 0};
    port->back = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    // The same mode and pen size that PenNormal restores.
    port->penMode = 8;
    port->textMode = 1;
    port->backPattern = PixPat{0};
    port->globalOffset = Point{0, 0};
    port->txFont = 0;
    port->txSize = 0;
    port->txFace = 0;
    port->penSize = Point{1, 1};
    // The failure switch is lifted around NewRgn, so that a port made while a test simulates
    // failing allocations still has a clip, then put back.
    bool fails = gAllocationFails;
    gAllocationFails = false;
    port->clip = NewRgn();
    gAllocationFails = fails;
    RectRgn(port->clip, &bounds);
    return port;
}

void QDDisposePort(CGrafPtr port)
{
    if (!port)
        return;
    // Drops the pointer before the port is freed, so that later drawing calls find no port and do
    // nothing.
    if (gCurrentPort == port)
        gCurrentPort = nullptr;
    DisposeRgn(port->clip);
    delete port;
}

void GetPort(GrafPtr* out)
{
    if (out)
        *out = gCurrentPort;
}

// Keeps only the pointer: the port still belongs to whoever made it, and null is allowed.
void SetPort(GrafPtr port)
{
    gCurrentPort = port;
}

Rect* GetPortBounds(CGrafPtr port, Rect* out)
{
    if (port && out)
        *out = port->bounds;
    return out;
}

void SetOrigin(int16_t h, int16_t v)
{
    if (!gCurrentPort)
        return;
    Rect& b = gCurrentPort->bounds;
    // The offset moves against the bounds, so the top left corner keeps its global position. With
    // bounds at 0, 0, SetOrigin(10, 20) moves left to 10 and top to 20 and the offset to h -10, v
    // -20, so local h 15 is global 5. Pen and clip keep their numbers.
    int16_t dh = int16_t(h - b.left), dv = int16_t(v - b.top);
    OffsetRect(&b, dh, dv);
    gCurrentPort->globalOffset.h = int16_t(gCurrentPort->globalOffset.h - dh);
    gCurrentPort->globalOffset.v = int16_t(gCurrentPort->globalOffset.v - dv);
}

void PenMode(int16_t mode)
{
    if (gCurrentPort)
        gCurrentPort->penMode = mode;
}

void TextMode(int16_t mode)
{
    if (gCurrentPort)
        gCurrentPort->textMode = mode;
}

void LocalToGlobal(Point* pt)
{
    if (!pt || !gCurrentPort)
        return;
    pt->h = int16_t(pt->h + gCurrentPort->globalOffset.h);
    pt->v = int16_t(pt->v + gCurrentPort->globalOffset.v);
}

void GlobalToLocal(Point* pt)
{
    if (!pt || !gCurrentPort)
        return;
    pt->h = int16_t(pt->h - gCurrentPort->globalOffset.h);
    pt->v = int16_t(pt->v - gCurrentPort->globalOffset.v);
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    // A window and its port are the same object here.
    return port;
}

OSErr InvalWindowRect(WindowRef window, const Rect* r)
{
    if (!window || !r)
        return -50;
    // Kept as given, in local coordinates; repeats are not merged.
    window->invalidated.push_back(*r);
    return 0;
}

// Takes the larger top and left and the smaller bottom and right. Rectangles that only touch give
// an empty result: bottoms 10 and 20 with tops 0 and 10 leave top 10, bottom 10. The result is
// built in a local first, so out may be a or b, and it may be null when only the answer matters.
Boolean SectRect(const Rect* a, const Rect* b, Rect* out)
{
    Rect s{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
        std::min(a->right, b->right)};
    if (s.top >= s.bottom || s.left >= s.right) {
        if (out)
            *out = Rect{0, 0, 0, 0};
        return false;
    }
    if (out)
        *out = s;
    return true;
}

void UnionRect(const Rect* a, const Rect* b, Rect* out)
{
    *out = Rect{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
        std::max(a->right, b->right)};
}

Boolean EmptyRect(const Rect* r)
{
    return r->top >= r->bottom || r->left >= r->right;
}

Boolean PtInRect(Point pt, const Rect* r)
{
    // Top and left edges are inside, bottom and right outside, so a point on the edge shared by
    // two neighbours belongs to one of them.
    return pt.v >= r->top && pt.v < r->bottom && pt.h >= r->left && pt.h < r->right;
}

void OffsetRect(Rect* r, int16_t dh, int16_t dv)
{
    r->left = int16_t(r->left + dh);
    r->right = int16_t(r->right + dh);
    r->top = int16_t(r->top + dv);
    r->bottom = int16_t(r->bottom + dv);
}

// Negative amounts grow the rectangle. Edges may cross when the inset is too large, and EmptyRect
// is then true.
void InsetRect(Rect* r, int16_t dh, int16_t dv)
{
    r->left = int16_t(r->left + dh);
    r->right = int16_t(r->right - dh);
    r->top = int16_t(r->top + dv);
    r->bottom = int16_t(r->bottom - dv);
}

void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    *r = Rect{top, left, bottom, right};
}

Boolean EqualRect(const Rect* a, const Rect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

RgnHandle NewRgn()
{
    if (gAllocationFails)
        return nullptr;
    QDRegion** h = new (std::nothrow) QDRegion*;
    if (!h)
        return nullptr;
    *h = new (std::nothrow) QDRegion();
    // The outer cell exists already, so it is freed before reporting failure; callers get a
    // complete region or null.
    if (!*h) {
        delete h;
        return nullptr;
    }
    return h;
}

void DisposeRgn(RgnHandle rgn)
{
    if (!rgn)
        return;
    delete *rgn;
    delete rgn;
}

// An empty rectangle leaves a region with no rectangles at all, while a null one leaves the region
// as it was.
void RectRgn(RgnHandle rgn, const Rect* r)
{
    if (!rgn || !r)
        return;
    (*rgn)->rects.clear();
    if (!EmptyRect(r))
        (*rgn)->rects.push_back(*r);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle out)
{
    if (!a || !b || !out)
        return;
    // Works on a copy and cuts each rectangle of b from whatever pieces remain. out is written
    // last, so it may be the same handle as a or b.
    std::vector<Rect> rest = (*a)->rects;
    for (const Rect& cut : (*b)->rects) {
        std::vector<Rect> next;
        for (const Rect& r : rest)
            SubtractRect(r, cut, next);
        rest.swap(next);
    }
    (*out)->rects = rest;
}

// Copies the rectangles, so a clip saved this way is unaffected by later SetClip or ClipRect
// calls.
void GetClip(RgnHandle out)
{
    if (out && gCurrentPort && gCurrentPort->clip)
        (*out)->rects = (*gCurrentPort->clip)->rects;
}

void SetClip(RgnHandle rgn)
{
    if (rgn && gCurrentPort && gCurrentPort->clip)
        (*gCurrentPort->clip)->rects = (*rgn)->rects;
}

void ClipRect(const Rect* r)
{
    if (gCurrentPort)
        RectRgn(gCurrentPort->clip, r);
}

void RGBForeColor(const RGBColor* c)
{
    if (gCurrentPort && c)
        gCurrentPort->fore = *c;
}

void RGBBackColor(const RGBColor* c)
{
    if (gCurrentPort && c)
        gCurrentPort->back = *c;
}

void GetForeColor(RGBColor* c)
{
    if (c)
        *c = gCurrentPort ? gCurrentPort->fore : RGBColor{0, 0, 0};
}

void GetBackColor(RGBColor* c)
{
    if (c)
        *c = gCurrentPort ? gCurrentPort->back : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
}

void MoveTo(int16_t h, int16_t v)
{
    if (!gCurrentPort)
        return;
    gCurrentPort->pen = Point{v, h};
    // Does nothing unless a polygon is open, in which case the new pen position becomes one of its
    // points.
    QDAddPolyPoint(Point{v, h});
}

void LineTo(int16_t h, int16_t v)
{
    if (!gCurrentPort)
        return;
    Point from = gCurrentPort->pen;
    if (QDAddPolyPoint(Point{v, h})) {
        gCurrentPort->pen = Point{v, h};
        return;
    }
    // The ends stay in drawing order, so a line going up or left gives a rectangle with top above
    // bottom in value, or left above right.
    Record("line", Rect{from.v, from.h, v, h}, gCurrentPort->fore);
    gCurrentPort->pen = Point{v, h};
}

void Move(int16_t dh, int16_t dv)
{
    if (!gCurrentPort)
        return;
    // Goes through MoveTo so that relative moves reach an open polygon too.
    MoveTo(int16_t(gCurrentPort->pen.h + dh), int16_t(gCurrentPort->pen.v + dv));
}

void Line(int16_t dh, int16_t dv)
{
    if (!gCurrentPort)
        return;
    LineTo(int16_t(gCurrentPort->pen.h + dh), int16_t(gCurrentPort->pen.v + dv));
}

void PaintRect(const Rect* r)
{
    if (gCurrentPort && r)
        Record("paint", *r, gCurrentPort->fore);
}

void EraseRect(const Rect* r)
{
    if (gCurrentPort && r)
        Record("erase", *r, gCurrentPort->back);
}

Pattern* GetQDGlobalsWhite(Pattern* out)
{
    if (out)
        std::fill(out->pat, out->pat + 8, uint8_t(0));
    return out;
}

void BackPat(const Pattern*)
{
    if (gCurrentPort)
        gCurrentPort->backPattern = PixPat{0};
}

PixPatHandle NewPixPat()
{
    if (gAllocationFails)
        return nullptr;
    PixPatHandle h = new PixPat*(new PixPat{0});
    ++gLivePixPats;
    return h;
}

PixPatHandle GetPixPat(int16_t id)
{
    if (gAllocationFails)
        return nullptr;
    PixPatHandle h = new PixPat*(new PixPat{id});
    ++gLivePixPats;
    return h;
}

void DisposePixPat(PixPatHandle pp)
{
    if (!pp)
        return;
    delete *pp;
    delete pp;
    // Balances the increments in NewPixPat and GetPixPat, so a test can spot a pattern that was
    // not disposed.
    --gLivePixPats;
}

void CopyPixPat(PixPatHandle src, PixPatHandle dst)
{
    // Copies the pattern itself, not the pointer, so either handle can be disposed without
    // touching the other.
    if (src && dst)
        **dst = **src;
}

void GetPortBackPixPat(CGrafPtr port, PixPatHandle out)
{
    if (!port || !out)
        return;
    **out = port->backPattern;
}

void BackPixPat(PixPatHandle pp)
{
    // The port keeps a copy, so the caller may dispose pp straight afterwards.
    if (gCurrentPort && pp)
        gCurrentPort->backPattern = **pp;
}

Boolean Button()
{
    return gMouseStep < gMousePath.size();
}

// A loop that polls StillDown without reading the mouse still moves through
// the script, one sample per poll, so every scripted press ends.
bool gPolledSinceRead = false;

// The first poll after a read only sets the flag; a second poll in a row uses up a position. With
// three positions and no reads, the polls return true, true, true, then false.
Boolean StillDown()
{
    if (gPolledSinceRead && gMouseStep < gMousePath.size())
        gMouse = gMousePath[gMouseStep++];
    gPolledSinceRead = true;
    return Button();
}

void GetMouse(Point* pt)
{
    // Tells the next StillDown that this position was read, so that poll does not skip one.
    gPolledSinceRead = false;
    if (gMouseStep < gMousePath.size())
        gMouse = gMousePath[gMouseStep++];
    if (pt)
        *pt = gMouse;
}

void QDSetMouseScript(const std::vector<Point>& path)
{
    // gMouse is left alone, so until the new script is read GetMouse's earlier position stands.
    gMousePath = path;
    gMouseStep = 0;
    gPolledSinceRead = false;
}

void QDSetAllocationFails(bool fails)
{
    gAllocationFails = fails;
}

int QDLivePixPatCount()
{
    return gLivePixPats;
}
