/*
 * Converts points and rectangles between the framework's downward y axis and the kit's upward one.
 * The public functions choose the container whose frame height flips y, and nil stands for no
 * flip, which is how flipped views pass through unchanged. Positions are truncated and sizes
 * rounded on the way back to integers.
 */
#include "framework/gui/osx/OSXCoordinates.h"

#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <algorithm>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

double FlipHeight(id container)
{
    // Counts pixel rows: a height of 480 gives 479, so row 0 maps to 479 and back. The floor of 0
    // covers nil and empty containers.
    return std::max(double(GetFrameOf(container).size.height) - 1.0, 0.0);
}

NSPoint PointToNS(id container, const Core::C2DPoint& point)
{
    if (!container)
        return NSPoint{float(point.x), float(point.y)};
    return NSPoint{float(point.x), float(Trunc(FlipHeight(container) - point.y))};
}

Core::C2DPoint PointFromNS(id container, NSPoint point)
{
    if (!container)
        return Core::C2DPoint(Trunc(point.x), Trunc(point.y));
    // Truncation follows the subtraction: with height 480, a kit y of 469.6 gives 9.4 and thus 9,
    // whereas truncating first would give 10.
    return Core::C2DPoint(Trunc(point.x), Trunc(FlipHeight(container) - double(point.y)));
}

} // namespace

int32_t Trunc(double value)
{
    return int32_t(value);
}

int32_t Near(double value)
{
    // Rounds halves up, 2.5 to 3, for values that are not negative.
    return int32_t(value + 0.5);
}

NSRect GetFrameOf(id object)
{
    static const SEL frame = Selector("frame");
    return object ? objc_msgSend<NSRect>(object, frame) : NSRect{};
}

bool IsViewFlipped(id view)
{
    static const SEL isFlipped = Selector("isFlipped");
    return objc_msgSend<BOOL>(view, isFlipped) == YES;
}

NSPoint FrameworkPointToNSInWindow(id window, const Core::C2DPoint& point)
{
    return PointToNS(window, point);
}

NSPoint FrameworkPointToNSOnScreen(id screen, const Core::C2DPoint& point)
{
    return PointToNS(screen, point);
}

NSPoint FrameworkPointToNSInView(id view, const Core::C2DPoint& point)
{
    const id native = AsNSView(view);
    // A message to nil answers NO, so a nil view also ends as a nil container and leaves the point
    // as it is.
    return PointToNS(IsViewFlipped(native) ? nil : native, point);
}

Core::C2DPoint NSPointToWindowPoint(id window, NSPoint point)
{
    return PointFromNS(window, point);
}

Core::C2DPoint NSPointToScreenPoint(id screen, NSPoint point)
{
    return PointFromNS(screen, point);
}

Core::C2DPoint NSPointToViewPoint(id view, NSPoint point)
{
    const id native = AsNSView(view);
    return PointFromNS(IsViewFlipped(native) ? nil : native, point);
}

NSRect FrameworkRectToNSInContainer(id container, const Core::C2DRectangle& rectangle)
{
    NSRect result{{float(rectangle.x), float(rectangle.y)}, {float(rectangle.cx), float(rectangle.cy)}};
    // The kit's origin is the lower edge, so the height is taken off as well: y 10 and height 20
    // in a container of 480 give 469 - 19 = 450. A height of 0 is placed like a height of 1.
    if (container)
        result.origin.y = float(Trunc(FlipHeight(container) - rectangle.y) - std::max(rectangle.cy - 1, 0));
    return result;
}

NSRect FrameworkRectToNSInView(id view, const Core::C2DRectangle& rectangle)
{
    const id native = AsNSView(view);
    return FrameworkRectToNSInContainer(IsViewFlipped(native) ? nil : native, rectangle);
}

Core::C2DRectangle NSRectToFrameworkRect(float width, float height, NSRect rectangle)
{
    (void)width;
    const double flip = std::max(double(height) - 1.0, 0.0);
    // Reverses the step above: origin 450 and height 20 in 480 give 479 - 450 - 19 = 10.
    const double bottom = std::max(double(rectangle.size.height) - 1.0, 0.0);
    return Core::C2DRectangle(Trunc(rectangle.origin.x), Trunc(flip - rectangle.origin.y - bottom),
        Near(rectangle.size.width), Near(rectangle.size.height));
}

Core::C2DRectangle NSRectToViewRect(id view, NSRect rectangle)
{
    view = AsNSView(view);
    if (!view || IsViewFlipped(view))
        return Core::C2DRectangle(Trunc(rectangle.origin.x), Trunc(rectangle.origin.y), Near(rectangle.size.width),
            Near(rectangle.size.height));
    const NSRect frame = GetFrameOf(view);
    return NSRectToFrameworkRect(frame.size.width, frame.size.height, rectangle);
}

} // namespace GUI
} // namespace Morvik
