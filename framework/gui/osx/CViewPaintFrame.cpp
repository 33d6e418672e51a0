#include "framework/gui/osx/CViewPaintFrame.h"

#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"

namespace Morvik {
namespace GUI {
namespace Private {

namespace {

// What the views of the window paint of that number have left.
struct SPaintLeft
{
    uint64_t paint = 0;
    Graphics::CFrameDrawBudget::SAllowance left;
};

thread_local SPaintLeft t_paintLeft;

// What the current window paint has left; a new paint has a whole frame, and so has a view painted outside a
// window paint.
Graphics::CFrameDrawBudget::SAllowance LeftOfThisPaint()
{
    const uint64_t paint = Platform::Desktop::Window::GetPaintNumber();
    if (paint == 0 || paint != t_paintLeft.paint)
        t_paintLeft = SPaintLeft{paint, {}};
    return t_paintLeft.left;
}

// A paint runs on the loop its host turns: that host's check says whether the session is ending.
bool IsPaintLoopEnding()
{
    return Platform::Desktop::RunLoop::Current()->IsStopPending();
}

} // namespace

CViewPaintFrame::CViewPaintFrame() : m_frame(LeftOfThisPaint())
{
    m_frame.EndWhen(&IsPaintLoopEnding);
}

CViewPaintFrame::~CViewPaintFrame()
{
    t_paintLeft.left = Graphics::CFrameDrawBudget::GetLeft();
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
