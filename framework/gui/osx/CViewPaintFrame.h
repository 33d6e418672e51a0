#pragma once

#include "framework/graphics/CFrameDrawBudget.h"

namespace Morvik {
namespace GUI {
namespace Private {

// One paint of a native view as a part of its window paint's frame of drawing. The views painted in one window
// paint share one frame's budgets (pictures, text, layers, graph work): each with a whole frame, a window of many
// views drew many frames a paint. The frame ends early when the session is closing, so a stop never waits for a
// long paint.
class CViewPaintFrame
{
public:
    // Opens the frame with what the views painted before it in this window paint left.
    CViewPaintFrame();
    // Leaves what is left to the next view of the same window paint.
    ~CViewPaintFrame();
    CViewPaintFrame(const CViewPaintFrame&) = delete;
    CViewPaintFrame& operator=(const CViewPaintFrame&) = delete;

private:
    Graphics::CFrameDrawBudget m_frame;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
