/*
 * Works out which edges of the menu window hide rows, and from that the visible part, the scroll
 * step for a mouse point and the arrows to draw. Place stores both rectangles and runs
 * ComputeArrows. ScrollStep only reports a step: the caller moves items itself and must then run
 * ComputeArrows again, because ScrollStep and DrawArrows rely on the arrows and visible it left.
 * Constrain and MoveInside use none of this state and only shift a given rectangle.
 */
#include "host/library/CPopupMenuGeometry.h"

#include <algorithm>

namespace {
const int16_t kArrowBand = 12;
}

CPopupMenuGeometry::CPopupMenuGeometry() : frame{0, 0, 0, 0}, items{0, 0, 0, 0}, visible{0, 0, 0, 0}, arrows(0)
{
}

void CPopupMenuGeometry::Place(const Rect& menuFrame, const Rect& menuItems)
{
    frame = menuFrame;
    items = menuItems;
    ComputeArrows();
}

void CPopupMenuGeometry::ComputeArrows()
{
    // Starts from the whole frame, so nothing carries over from an earlier scroll position. With a
    // frame from 100 to 300 and items from 90 to 300, only the top hides rows, and visible becomes
    // 112 to 300.
    visible = frame;
    arrows = 0;
    if (items.top < visible.top) {
        arrows |= kArrowAbove;
        visible.top = int16_t(visible.top + kArrowBand);
    }
    if (items.bottom > visible.bottom) {
        arrows |= kArrowBelow;
        visible.bottom = int16_t(visible.bottom - kArrowBand);
    }
    if (items.left < visible.left) {
        arrows |= kArrowLeft;
        visible.left = int16_t(visible.left + kArrowBand);
    }
    if (items.right > visible.right) {
        arrows |= kArrowRight;
        visible.right = int16_t(visible.right - kArrowBand);
    }
}

bool CPopupMenuGeometry::ScrollStep(Point pt, const Rect& screen, int16_t* dh, int16_t* dv, bool* slow) const
{
    // The zone reaches from the frame to the screen edge only on sides that hide rows, so the menu
    // keeps scrolling when the mouse is dragged past such an edge.
    Rect zone = frame;
    if (arrows & kArrowAbove)
        zone.top = screen.top;
    if (arrows & kArrowBelow)
        zone.bottom = screen.bottom;
    if (arrows & kArrowLeft)
        zone.left = screen.left;
    if (arrows & kArrowRight)
        zone.right = screen.right;
    if (!PtInRect(pt, &zone) || PtInRect(pt, &visible))
        return false;
    *dh = *dv = 0;
    *slow = true;
    // The step is at most 16 pixels and never more than what is still hidden: with frame.top 100
    // and items.top 90 it is 10, so the rows stop flush with the edge. It is positive here because
    // the rows move down. Inside the 12-pixel band the scroll is slow, farther out it is not.
    if (pt.v < visible.top) {
        *dv = int16_t(std::max(0, std::min(16, frame.top - items.top)));
        *slow = *slow && visible.top - pt.v <= kArrowBand;
    } else if (pt.v >= visible.bottom) {
        *dv = int16_t(std::min(0, std::max(-16, frame.bottom - items.bottom)));
        *slow = *slow && pt.v - visible.bottom < kArrowBand;
    }
    if (pt.h < visible.left) {
        *dh = int16_t(std::max(0, std::min(16, frame.left - items.left)));
        *slow = *slow && visible.left - pt.h <= kArrowBand;
    } else if (pt.h >= visible.right) {
        *dh = int16_t(std::min(0, std::max(-16, frame.right - items.right)));
        *slow = *slow && pt.h - visible.right < kArrowBand;
    }
    return *dh != 0 || *dv != 0;
}

void CPopupMenuGeometry::DrawArrows(const Rect& area) const
{
    struct SBand
    {
        int16_t flag;
        Rect band;
    };
    const SBand bands[4] = {
        {kArrowAbove, {frame.top, frame.left, int16_t(frame.top + kArrowBand), frame.right}},
        {kArrowBelow, {int16_t(frame.bottom - kArrowBand), frame.left, frame.bottom, frame.right}},
        {kArrowLeft, {frame.top, frame.left, frame.bottom, int16_t(frame.left + kArrowBand)}},
        {kArrowRight, {frame.top, int16_t(frame.right - kArrowBand), frame.bottom, frame.right}},
    };
    for (const SBand& b : bands) {
        Rect hit;
        // Only the result of SectRect matters; a band that meets the area is redrawn whole, not
        // just the part in hit.
        if (!(arrows & b.flag) || !SectRect(&b.band, &area, &hit))
            continue;
        EraseRect(&b.band);
        // A triangle 12 wide and 6 deep whose apex lies 3 pixels from the edge, pointing outward.
        const int16_t ch = int16_t((b.band.left + b.band.right) / 2), cv = int16_t((b.band.top + b.band.bottom) / 2);
        // The LineTo calls up to ClosePoly are collected into this polygon, which KillPoly must
        // free on each pass.
        PolyHandle poly = OpenPoly();
        switch (b.flag) {
        case kArrowAbove:
            ::MoveTo(ch, int16_t(b.band.top + 3));
            LineTo(int16_t(ch + 6), int16_t(b.band.top + 9));
            LineTo(int16_t(ch - 6), int16_t(b.band.top + 9));
            break;
        case kArrowBelow:
            ::MoveTo(ch, int16_t(b.band.bottom - 3));
            LineTo(int16_t(ch + 6), int16_t(b.band.bottom - 9));
            LineTo(int16_t(ch - 6), int16_t(b.band.bottom - 9));
            break;
        case kArrowLeft:
            ::MoveTo(int16_t(b.band.left + 3), cv);
            LineTo(int16_t(b.band.left + 9), int16_t(cv - 6));
            LineTo(int16_t(b.band.left + 9), int16_t(cv + 6));
            break;
        default:
            ::MoveTo(int16_t(b.band.right - 3), cv);
            LineTo(int16_t(b.band.right - 9), int16_t(cv - 6));
            LineTo(int16_t(b.band.right - 9), int16_t(cv + 6));
            break;
        }
        ClosePoly();
        Pattern black;
        FillPoly(poly, GetQDGlobalsBlack(&black));
        KillPoly(poly);
    }
}

void CPopupMenuGeometry::Constrain(Rect* r, const Rect& bounds, bool horizontal)
{
    const int16_t lo = horizontal ? r->left : r->top, hi = horizontal ? r->right : r->bottom;
    const int16_t blo = horizontal ? bounds.left : bounds.top, bhi = horizontal ? bounds.right : bounds.bottom;
    // The subtraction is done in int, so extreme 16-bit coordinates do not wrap. When r fits, one
    // shift is enough: 550 to 650 in bounds of 0 to 600 moves by -50.
    if (hi - lo > bhi - blo)
        return; // larger than the screen: left where it is
    int16_t d = 0;
    if (lo < blo)
        d = int16_t(blo - lo);
    else if (hi > bhi)
        d = int16_t(bhi - hi);
    if (horizontal)
        OffsetRect(r, d, 0);
    else
        OffsetRect(r, 0, d);
}

void CPopupMenuGeometry::MoveInside(Rect* r, const Rect& bounds)
{
    // The axes are independent: a rectangle too wide to fit is still moved vertically.
    Constrain(r, bounds, true);
    Constrain(r, bounds, false);
}
