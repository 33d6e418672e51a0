#pragma once
// What a view asks of whoever implements it: drawing, hit test, input and
// notifications. The native layer's view classes implement it.
#include <cstdint>

#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"

namespace Platform {
namespace Desktop {

class View;

// Where a view draws: the window's backing pixels (32 bpp, premultiplied
// B,G,R,A in memory) and the view's place in them.
struct DrawContext
{
    // First pixel of the buffer.
    uint32_t* pixels = nullptr;
    // Bytes per buffer row.
    int32_t stride = 0;
    // Buffer size in pixels.
    Size bufferSize;
    // The view's origin in the buffer (may lie outside it).
    Point origin;
    // Part to repaint, in view coordinates, inside the view and the buffer.
    Rect clip;
};

// The behaviour behind a view. Every operation has a plain default.
class IViewDelegate
{
public:
    // Paints the clip rectangle of the context.
    virtual void Draw(View& view, const DrawContext& context);
    // Whether the view takes the pointer at p (view coordinates).
    virtual bool HitTest(View& view, Point p);
    // Handles an event; false passes a key or wheel event on to the superview.
    virtual bool HandleEvent(View& view, const Event& event);
    // Whether the view may become its window's first responder.
    virtual bool AcceptsFirstResponder(View& view);
    // The view became (true) or stopped being (false) first responder.
    virtual void FocusChanged(View& view, bool isFirstResponder);
    // The view's frame changed.
    virtual void FrameChanged(View& view);
    // The view moved into a window or out of one.
    virtual void WindowChanged(View& view);
    // The view is being destroyed; it is still in its tree.
    virtual void ViewDestroyed(View& view);
    // Destroys the delegate.
    virtual ~IViewDelegate() { }
};

} // namespace Desktop
} // namespace Platform
