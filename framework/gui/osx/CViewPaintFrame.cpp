#include "framework/gui/osx/CViewPaintFrame.h"

#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"

namespace Morvik {
namespace GUI {
namespace Private {

namespace {

// The graph work left to the views of the window paint of that number.
struct SPaintWork
{
    uint64_t paint = 0;
    int64_t left = 0;
};

thread_local SPaintWork t_paintWork;

// The graph work the current window paint has left; a new paint has a whole frame's, and so has a view
// painted outside a window paint.
int64_t GraphWorkOfThisPaint()
{
    const uint64_t paint = Platform::Desktop::Window::GetPaintNumber();
    if (paint == 0 || paint != t_paintWork.paint)
        t_paintWork = {paint, Graphics::CFrameDrawBudget::kMaxFrameGraphWork};
    return t_paintWork.left;
}

} // namespace

CViewPaintFrame::CViewPaintFrame()
    : m_frame(Graphics::CFrameDrawBudget::kMaxFramePixels, Graphics::CFrameDrawBudget::kMaxFrameTextBytes,
        Graphics::CFrameDrawBudget::kMaxFrameLayerPixels, Graphics::CFrameDrawBudget::kMaxHeldLayerPixels,
        GraphWorkOfThisPaint())
{
    m_frame.EndWhen(&Platform::Desktop::RunLoop::IsStopPending);
}

CViewPaintFrame::~CViewPaintFrame()
{
    t_paintWork.left = Graphics::CFrameDrawBudget::GetGraphWorkLeft();
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
