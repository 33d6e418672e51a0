#pragma once
// Conversions between the framework's integer geometry (top-left origin, y
// down) and the kit's float geometry (bottom-left origin unless a view is
// flipped). A container of height H flips with max(H - 1, 0).
#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// Framework point of a window to its kit coordinates.
NSPoint FrameworkPointToNSInWindow(id window, const Core::C2DPoint& point);
// Framework point of a screen to its kit coordinates.
NSPoint FrameworkPointToNSOnScreen(id screen, const Core::C2DPoint& point);
// Framework point of a view to its kit coordinates (unchanged for a nil or flipped view).
NSPoint FrameworkPointToNSInView(id view, const Core::C2DPoint& point);
// Kit point of a window to framework coordinates.
Core::C2DPoint NSPointToWindowPoint(id window, NSPoint point);
// Kit point of a screen to framework coordinates.
Core::C2DPoint NSPointToScreenPoint(id screen, NSPoint point);
// Kit point of a view to framework coordinates (truncated only for a nil or flipped view).
Core::C2DPoint NSPointToViewPoint(id view, NSPoint point);
// Framework rectangle of a container (window, view or screen) to kit coordinates.
NSRect FrameworkRectToNSInContainer(id container, const Core::C2DRectangle& rectangle);
// Framework rectangle of a view to kit coordinates (unchanged for a nil or flipped view).
NSRect FrameworkRectToNSInView(id view, const Core::C2DRectangle& rectangle);
// Kit rectangle of a container of that frame size to framework coordinates.
Core::C2DRectangle NSRectToFrameworkRect(float width, float height, NSRect rectangle);
// Kit rectangle of a view to framework coordinates.
Core::C2DRectangle NSRectToViewRect(id view, NSRect rectangle);

// Conversion toward zero.
int32_t Trunc(double value);
// Rounding of sizes: trunc(value + 0.5) in double precision.
int32_t Near(double value);
// The frame of a window, view or screen (zero for nil).
NSRect GetFrameOf(id object);
// Whether the view answers YES to isFlipped.
bool IsViewFlipped(id view);

} // namespace GUI
} // namespace Morvik
