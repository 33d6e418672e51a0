#pragma once
// NSScrollView and NSClipView: a document view inside a clip view, with
// scrollers that the wheel and the pointer move.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitView.h"

namespace Platform {
namespace Kit {
namespace Detail {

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

    double MaxX() const;
    double MaxY() const;
    CBox VerticalTrack() const;
    CBox HorizontalTrack() const;
};

// A scroll view's state: its views, scrollers, offset and the knob being dragged.
class CScrollViewData : public CViewData
{
public:
    id documentView = nil;
    id clipView = nil;
    BOOL autohides = NO;
    BOOL hasHorizontal = NO;
    BOOL hasVertical = NO;
    float horizontalLine = 0;
    float verticalLine = 0;
    int borderType = 0;
    // How far the document is scrolled.
    double scrollX = 0;
    double scrollY = 0;
    // The scroller being dragged (0 none, 1 vertical, 2 horizontal) and where its knob was taken.
    int dragAxis = 0;
    double grab = 0;
    bool tiling = false;

    ~CScrollViewData() override;

    // The parts of a view of the size over a document of the size.
    CScrollLayout Layout(double width, double height, double documentWidth, double documentHeight) const;
    // Keeps the offset between the document's start and the farthest it can scroll.
    void Clamp(const CScrollLayout& layout);
    // The knobs' boxes: their lengths follow the visible share, their places the offset.
    CBox VerticalKnob(const CScrollLayout& layout) const;
    CBox HorizontalKnob(const CScrollLayout& layout) const;
    // A press at (x, y): takes a knob, or pages towards the press in a track; answers whether it hit a scroller.
    bool Press(const CScrollLayout& layout, double x, double y);
    // The pointer moves to (x, y) with a knob taken: the offset follows the knob.
    void Drag(const CScrollLayout& layout, double x, double y);
};

// Scrolls so that the document's point (x, y) (top-left origin) shows at the clip view's top-left corner, as
// far as the document reaches.
void ScrollToPoint(id scrollView, double x, double y);

// Registers NSScrollView and NSClipView.
void RegisterScrollView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
