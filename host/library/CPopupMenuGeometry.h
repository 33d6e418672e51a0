#pragma once
// Where a pop-up editor's menu is: the menu window, the rows (or content)
// that may extend beyond it, the part that shows them and the scroll arrows.
#include <cstdint>

#include "platform/quickdraw/QuickDraw.h"

// Arrow flags: rows hidden below, above, to the right, to the left.
enum : int16_t
{
    kArrowBelow = 1,
    kArrowAbove = 2,
    kArrowRight = 4,
    kArrowLeft = 8
};

class CPopupMenuGeometry
{
public:
    CPopupMenuGeometry();

    // Stores the menu frame and the items, and derives the visible part and the arrows.
    void Place(const Rect& frame, const Rect& items);
    // The visible part and arrows again after the items moved.
    void ComputeArrows();
    // The scroll step for a point in the scroll zone outside the visible part; false without one.
    bool ScrollStep(Point pt, const Rect& screen, int16_t* dh, int16_t* dv, bool* slow) const;
    // Erases the arrow bands that meet the area and draws their triangles.
    void DrawArrows(const Rect& area) const;
    // Moves r inside the bounds along one axis (horizontal or vertical) when it fits.
    static void Constrain(Rect* r, const Rect& bounds, bool horizontal);
    // Moves r inside the bounds on both axes.
    static void MoveInside(Rect* r, const Rect& bounds);

    Rect frame; // the menu window
    Rect items; // the rows or the content, moving when the menu scrolls
    Rect visible; // the frame without the arrow bands
    int16_t arrows;
};
