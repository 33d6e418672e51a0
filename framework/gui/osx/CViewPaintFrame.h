#pragma once

#include "framework/graphics/CFrameDrawBudget.h"

namespace Morvik {
namespace GUI {
namespace Private {

// One paint of a native view as a frame of drawing. The views painted in one window paint share one frame's
// graph work: each with its own, a window of many graphs or 3D views did many frames' work a paint. The frame
// ends early when the session is closing, so a stop never waits for a long paint.
class CViewPaintFrame
{
public:
    // Opens the frame with the graph work the views painted before it in this window paint left.
    CViewPaintFrame();
    // Leaves what graph work is left to the next view of the same window paint.
    ~CViewPaintFrame();
    CViewPaintFrame(const CViewPaintFrame&) = delete;
    CViewPaintFrame& operator=(const CViewPaintFrame&) = delete;

private:
    Graphics::CFrameDrawBudget m_frame;
};

} // namespace Private
} // namespace GUI
} // namespace Morvik
