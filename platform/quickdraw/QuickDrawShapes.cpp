// Shapes, text, pictures and the desktop of the headless QuickDraw.
#include "platform/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "platform/carbon/Memory.h"

namespace {

const int16_t kCharWidth = 6;
const int16_t kBoldCharWidth = 7;

// The polygon now collecting points. It is not owned here: the caller of OpenPoly frees it with
// KillPoly.
PolyHandle gOpenPoly = nullptr;
Rect gScreen = {0, 0, 768, 1024};
QDGDevice gDevice = {{0, 0, 768, 1024}, nullptr};
// Gives GetDeviceList a pointer to a pointer into static storage, so callers must not free the
// device.
QDGDevice* gDevicePtr = &gDevice;
RgnHandle gGrayRgn = nullptr;

// The current port is private to QuickDraw.cpp, so it is fetched through GetPort.
CGrafPtr Current()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

void Record(const char* op, const Rect& r, const RGBColor& c, std::string text = std::string())
{
    if (CGrafPtr port = Current())
        port->calls.push_back(QDCall{op, r, c, std::move(text)});
}

} // namespace

void PenNormal()
{
    if (CGrafPtr port = Current()) {
        port->penSize = Point{1, 1};
        port->penMode = 8;
    }
}

void PenSize(int16_t width, int16_t height)
{
    // Point lists v first, so height comes before width.
    if (CGrafPtr port = Current())
        port->penSize = Point{height, width};
}

void FrameRect(const Rect* r)
{
    if (CGrafPtr port = Current(); port && r)
        Record("frame", *r, port->fore);
}

void EraseOval(const Rect* r)
{
    if (CGrafPtr port = Current(); port && r)
        Record("eraseOval", *r, port->back);
}

void FrameOval(const Rect* r)
{
    if (CGrafPtr port = Current(); port && r)
        Record("frameOval", *r, port->fore);
}

PolyHandle OpenPoly()
{
    // A polygon still open stays its owner's to kill: it only stops collecting points.
    gOpenPoly = new (std::nothrow) QDPolygon*(new (std::nothrow) QDPolygon());
    // The outer cell may exist without its polygon; it is freed so that callers get a complete
    // handle or null.
    if (gOpenPoly && !*gOpenPoly) {
        delete gOpenPoly;
        gOpenPoly = nullptr;
    }
    return gOpenPoly;
}

// The result tells LineTo whether to record a line or leave it to the polygon.
bool QDAddPolyPoint(Point pt)
{
    if (!gOpenPoly)
        return false;
    (*gOpenPoly)->points.push_back(pt);
    return true;
}

void ClosePoly()
{
    // Only stops the collecting; the handle stays valid for FillPoly and KillPoly.
    gOpenPoly = nullptr;
}

void FillPoly(PolyHandle poly, const Pattern*)
{
    CGrafPtr port = Current();
    if (!port || !poly || (*poly)->points.empty())
        return;
    // Recorded as its bounding box.
    Rect box{32767, 32767, -32768, -32768};
    // The box starts inside out, so the first point sets all four edges. Points (h, v) of (10,
    // 10), (50, 10) and (30, 40) give top 10, left 10, bottom 40, right 50. Without points the
    // inverted box would be recorded, hence the early return.
    for (const Point& p : (*poly)->points) {
        box.top = std::min(box.top, p.v);
        box.left = std::min(box.left, p.h);
        box.bottom = std::max(box.bottom, p.v);
        box.right = std::max(box.right, p.h);
    }
    Record("poly", box, port->fore);
}

void KillPoly(PolyHandle poly)
{
    if (!poly)
        return;
    // Otherwise the next pen move would add a point to freed memory.
    if (poly == gOpenPoly)
        gOpenPoly = nullptr;
    delete *poly;
    delete poly;
}

Pattern* GetQDGlobalsBlack(Pattern* out)
{
    if (out)
        std::memset(out->pat, 0xFF, sizeof out->pat);
    return out;
}

void ScrollRect(const Rect* r, int16_t dh, int16_t dv, RgnHandle updateRgn)
{
    CGrafPtr port = Current();
    if (!r)
        return;
    if (port)
        Record("scroll", *r, port->back, std::to_string(dh) + "," + std::to_string(dv));
    if (!updateRgn)
        return;
    // The uncovered part is r minus its overlap with the moved copy. For (0, 0, 50, 100) and dv
    // -10 the copy is (-10, 0, 40, 100), the overlap (0, 0, 40, 100) and the update (40, 0, 50,
    // 100). With no overlap, kept stays empty and all of r is uncovered.
    Rect moved = *r;
    OffsetRect(&moved, dh, dv);
    RgnHandle whole = NewRgn();
    RgnHandle kept = NewRgn();
    if (whole && kept) {
        RectRgn(whole, r);
        Rect keptRect;
        if (SectRect(&moved, r, &keptRect))
            RectRgn(kept, &keptRect);
        DiffRgn(whole, kept, updateRgn);
    }
    // DisposeRgn accepts null, so this also cleans up when just one of the two was made.
    DisposeRgn(whole);
    DisposeRgn(kept);
}

Rect* GetRegionBounds(RgnHandle rgn, Rect* out)
{
    if (!out)
        return out;
    *out = Rect{0, 0, 0, 0};
    if (!rgn)
        return out;
    // The first rectangle is copied, because a union with the initial zero rectangle would stretch
    // the box to 0, 0.
    bool first = true;
    for (const Rect& r : (*rgn)->rects) {
        if (first)
            *out = r;
        else
            UnionRect(out, &r, out);
        first = false;
    }
    return out;
}

void PtToAngle(const Rect* r, Point pt, int16_t* angle)
{
    if (!r || !angle)
        return;
    double ch = (r->left + r->right) / 2.0, cv = (r->top + r->bottom) / 2.0;
    // v grows downwards, so dy is flipped; passing dx first to atan2 puts 0 at the top and turns
    // clockwise. Straight left gives -90, which becomes 270, and 359.6 rounds to 360, which the
    // remainder turns into 0.
    double dx = pt.h - ch, dy = cv - pt.v;
    if (dx == 0 && dy == 0) {
        *angle = 0;
        return;
    }
    double degrees = std::atan2(dx, dy) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    *angle = int16_t(std::lround(degrees) % 360);
}

void TextFont(int16_t font)
{
    if (CGrafPtr port = Current())
        port->txFont = font;
}

void TextSize(int16_t size)
{
    if (CGrafPtr port = Current())
        port->txSize = size;
}

void TextFace(int16_t face)
{
    if (CGrafPtr port = Current())
        port->txFace = face;
}

void GetFontInfo(FontInfo* info)
{
    if (info)
        *info = FontInfo{8, 2, kBoldCharWidth, 1};
}

int16_t TextWidth(const void*, int16_t, int16_t count)
{
    CGrafPtr port = Current();
    // Bit 0 of the face means bold.
    int16_t width = (port && (port->txFace & 1)) ? kBoldCharWidth : kCharWidth;
    return count > 0 ? int16_t(count * width) : 0;
}

int16_t StringWidth(ConstStr255Param text)
{
    // The first byte holds the length and the characters follow it.
    return text ? TextWidth(text + 1, 0, text[0]) : 0;
}

void DrawText(const void* text, int16_t first, int16_t count)
{
    CGrafPtr port = Current();
    if (!port || !text || count <= 0)
        return;
    int16_t width = TextWidth(text, first, count);
    const char* chars = static_cast<const char*>(text) + first;
    // Top and bottom are both the baseline. Three plain characters from pen h 5 are 18 wide, so
    // right and the new pen h are 23.
    Record("text", Rect{port->pen.v, port->pen.h, port->pen.v, int16_t(port->pen.h + width)}, port->fore,
        std::string(chars, size_t(count)));
    port->pen.h = int16_t(port->pen.h + width);
}

void DrawString(ConstStr255Param text)
{
    if (text)
        DrawText(text + 1, 0, text[0]);
}

void DrawPicture(PicHandle picture, const Rect* r)
{
    CGrafPtr port = Current();
    if (!port || !picture || !r)
        return;
    // The length comes from the handle, so zero bytes in the data are kept.
    Record("picture", *r, port->fore, std::string(*picture, size_t(GetHandleSize(picture))));
}

OSErr PlotIcon(const Rect* r, Handle icon)
{
    CGrafPtr port = Current();
    if (!r || !icon)
        return -50;
    if (port)
        Record("icon", *r, port->fore);
    return 0;
}

RgnHandle GetGrayRgn()
{
    // One shared region, reset to the screen bounds on each call. Callers must not dispose it,
    // since gGrayRgn would still point at it.
    if (!gGrayRgn)
        gGrayRgn = NewRgn();
    RectRgn(gGrayRgn, &gScreen);
    return gGrayRgn;
}

GDHandle GetDeviceList()
{
    return &gDevicePtr;
}

GDHandle GetNextDevice(GDHandle)
{
    // There is one device, so a walk over the list ends after it.
    return nullptr;
}

void QDSetScreenBounds(const Rect& bounds)
{
    // Both copies change together, so the grey region and the device agree.
    gScreen = bounds;
    gDevice.bounds = bounds;
}
