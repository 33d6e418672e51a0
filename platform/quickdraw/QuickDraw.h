#pragma once
// Headless QuickDraw: the types and routines the plug-in library's views
// use. Ports draw nothing; they record each drawing call so tests can see it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/MacTypes.h"

/** 16-bit per component colour. */
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

/** An 8x8 one-bit pattern. */
struct Pattern {
    uint8_t pat[8];
};

/** A region: a union of disjoint rectangles. */
struct QDRegion {
    std::vector<Rect> rects;
};
typedef QDRegion** RgnHandle;

/** A pixel pattern: its resource id, or 0 for one made by NewPixPat. */
struct PixPat {
    int16_t resourceID;
};
typedef PixPat** PixPatHandle;

/** One drawing call recorded by a port. */
struct QDCall {
    std::string op;    ///< "line", "paint", "erase"
    Rect rect;         ///< the rectangle, or the line's two ends as (v0, h0, v1, h1)
    RGBColor colour;   ///< fore colour for lines and paints, back colour for erases
};

/** A headless graphics port. */
struct OpaqueGrafPtr {
    Rect bounds;
    Point pen;
    RgnHandle clip;
    RGBColor fore;
    RGBColor back;
    int16_t penMode;
    int16_t textMode;
    PixPat backPattern;            ///< copy of the back pixel pattern (resource id 0 = white)
    Point globalOffset;            ///< where the port's bounds origin lies on the screen
    std::vector<QDCall> calls;     ///< drawing calls in order
    std::vector<Rect> invalidated; ///< rectangles passed to InvalWindowRect (local)
};
typedef OpaqueGrafPtr* WindowRef;

enum { shiftKey = 0x0200 };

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
/** A pixel pattern for a 'ppat' id (the caller has checked that the resource exists). */
PixPatHandle GetPixPat(int16_t id);
void DisposePixPat(PixPatHandle pp);
void CopyPixPat(PixPatHandle src, PixPatHandle dst);
void GetPortBackPixPat(CGrafPtr port, PixPatHandle out);
void BackPixPat(PixPatHandle pp);

// Mouse (the stand-in's button is up unless a test holds it down).
Boolean Button();
Boolean StillDown();
void GetMouse(Point* pt);
/** Test hook: the mouse positions StillDown/GetMouse walk through while the button is down. */
void QDSetMouseScript(const std::vector<Point>& path);
/** Test hook: whether NewRgn and NewPixPat fail. */
void QDSetAllocationFails(bool fails);
/** Number of pixel patterns alive. */
int QDLivePixPatCount();
