#pragma once
// Headless QuickDraw: the types and routines the plug-in library's views
// use. Ports draw nothing; they record each drawing call so tests can see it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/MacTypes.h"

// 16-bit per component colour.
struct RGBColor
{
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// An 8x8 one-bit pattern.
struct Pattern
{
    uint8_t pat[8];
};

// A region: a union of disjoint rectangles.
struct QDRegion
{
    std::vector<Rect> rects;
};
typedef QDRegion** RgnHandle;

// A pixel pattern: its resource id, or 0 for one made by NewPixPat.
struct PixPat
{
    int16_t resourceID;
};
typedef PixPat** PixPatHandle;

// One drawing call recorded by a port.
struct QDCall
{
    std::string
        op; // "line", "paint", "erase", "frame", "eraseOval", "frameOval", "text", "poly", "scroll", "picture", "icon"
    Rect rect; // the rectangle, or the line's two ends as (v0, h0, v1, h1); text: (baseline, left, baseline, right)
    RGBColor colour; // fore colour for lines and paints, back colour for erases
    std::string text; // drawn text, or the picture's data
};

// A headless graphics port.
struct OpaqueGrafPtr
{
    Rect bounds;
    Point pen;
    RgnHandle clip;
    RGBColor fore;
    RGBColor back;
    int16_t penMode;
    int16_t textMode;
    PixPat backPattern; // copy of the back pixel pattern (resource id 0 = white)
    Point globalOffset; // where the port's bounds origin lies on the screen
    int16_t txFont; // text font, size and style
    int16_t txSize;
    int16_t txFace;
    Point penSize; // pen size (h, v in the fields of a Point)
    std::vector<QDCall> calls; // drawing calls in order
    std::vector<Rect> invalidated; // rectangles passed to InvalWindowRect (local)
};
typedef OpaqueGrafPtr* WindowRef;

enum
{
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    optionKey = 0x0800
};

// Font metrics of a port's text settings.
struct FontInfo
{
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading;
};

// A polygon under construction or finished: its corner points.
struct QDPolygon
{
    std::vector<Point> points;
};
typedef QDPolygon** PolyHandle;

// A display device: its bounds on the desktop.
struct QDGDevice
{
    Rect bounds;
    QDGDevice* next;
};
typedef QDGDevice** GDHandle;

// A picture is the 'PICT' resource's data in a handle.
typedef Handle PicHandle;

// Ports (the stand-in's own constructors: a host would own its windows).
CGrafPtr QDNewPort(const Rect& bounds);
void QDDisposePort(CGrafPtr port);

void GetPort(GrafPtr* out);
void SetPort(GrafPtr port);
Rect* GetPortBounds(CGrafPtr port, Rect* out);
void SetOrigin(int16_t h, int16_t v);
void PenMode(int16_t mode);
void TextMode(int16_t mode);
void LocalToGlobal(Point* pt);
void GlobalToLocal(Point* pt);
WindowRef GetWindowFromPort(CGrafPtr port);
OSErr InvalWindowRect(WindowRef window, const Rect* r);

// Rectangles.
Boolean SectRect(const Rect* a, const Rect* b, Rect* out);
void UnionRect(const Rect* a, const Rect* b, Rect* out);
Boolean EmptyRect(const Rect* r);
Boolean PtInRect(Point pt, const Rect* r);
void OffsetRect(Rect* r, int16_t dh, int16_t dv);
void InsetRect(Rect* r, int16_t dh, int16_t dv);
void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom);
Boolean EqualRect(const Rect* a, const Rect* b);

// Regions and clipping.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect* r);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle out);
void GetClip(RgnHandle out);
void SetClip(RgnHandle rgn);
void ClipRect(const Rect* r);

// Colours, pens, drawing.
void RGBForeColor(const RGBColor* c);
void RGBBackColor(const RGBColor* c);
void GetForeColor(RGBColor* c);
void GetBackColor(RGBColor* c);
void MoveTo(int16_t h, int16_t v);
void LineTo(int16_t h, int16_t v);
void Move(int16_t dh, int16_t dv);
void Line(int16_t dh, int16_t dv);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);

// Patterns.
Pattern* GetQDGlobalsWhite(Pattern* out);
void BackPat(const Pattern* pat);
PixPatHandle NewPixPat();
// A pixel pattern for a 'ppat' id (the caller has checked that the resource exists).
PixPatHandle GetPixPat(int16_t id);
void DisposePixPat(PixPatHandle pp);
void CopyPixPat(PixPatHandle src, PixPatHandle dst);
void GetPortBackPixPat(CGrafPtr port, PixPatHandle out);
void BackPixPat(PixPatHandle pp);

// Shapes and pens.
void PenNormal();
void PenSize(int16_t width, int16_t height);
void FrameRect(const Rect* r);
void EraseOval(const Rect* r);
void FrameOval(const Rect* r);
PolyHandle OpenPoly();
// While a polygon is open, pen moves add its points instead of drawing; true when one is open.
bool QDAddPolyPoint(Point pt);
void ClosePoly();
void FillPoly(PolyHandle poly, const Pattern* pat);
void KillPoly(PolyHandle poly);
Pattern* GetQDGlobalsBlack(Pattern* out);
// Scrolls the bits of r; the uncovered part of r goes into updateRgn (when given).
void ScrollRect(const Rect* r, int16_t dh, int16_t dv, RgnHandle updateRgn);
// Bounding box of a region.
Rect* GetRegionBounds(RgnHandle rgn, Rect* out);
// Angle of a point seen from the centre of r: degrees, 0 at the top, clockwise.
void PtToAngle(const Rect* r, Point pt, int16_t* angle);

// Text in a fixed font: every character is 6 pixels wide (7 in bold), ascent 8,
// descent 2, leading 1, whatever the font and size.
void TextFont(int16_t font);
void TextSize(int16_t size);
void TextFace(int16_t face);
void GetFontInfo(FontInfo* info);
int16_t TextWidth(const void* text, int16_t first, int16_t count);
int16_t StringWidth(ConstStr255Param text);
// Draws at the pen and moves it right by the width.
void DrawText(const void* text, int16_t first, int16_t count);
void DrawString(ConstStr255Param text);

// Pictures and icons.
void DrawPicture(PicHandle picture, const Rect* r);
OSErr PlotIcon(const Rect* r, Handle icon);

// Desktop.
// The desktop region (one rectangle: the screen bounds).
RgnHandle GetGrayRgn();
GDHandle GetDeviceList();
GDHandle GetNextDevice(GDHandle device);
// Test hook: the one display's bounds (initially 0, 0, 768, 1024).
void QDSetScreenBounds(const Rect& bounds);

// Mouse (the stand-in's button is up unless a test holds it down).
Boolean Button();
Boolean StillDown();
void GetMouse(Point* pt);
// Test hook: the mouse positions GetMouse walks through while the button is down; the button goes up
// after the last one. Two StillDown polls without a GetMouse between them also move on one position.
void QDSetMouseScript(const std::vector<Point>& path);
// Test hook: whether NewRgn and NewPixPat fail.
void QDSetAllocationFails(bool fails);
// Number of pixel patterns alive.
int QDLivePixPatCount();
