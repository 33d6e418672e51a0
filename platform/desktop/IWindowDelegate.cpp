/*
 * Defaults for a window's behaviour: key events are answered as not handled, and the four
 * notifications do nothing.
 */
#include "platform/desktop/IWindowDelegate.h"

namespace Platform {
namespace Desktop {

bool IWindowDelegate::HandleKeyEvent(Window&, const Event&)
{
    return false;
}

void IWindowDelegate::KeyChanged(Window&, bool)
{
}

void IWindowDelegate::FrameChanged(Window&)
{
}

void IWindowDelegate::Closed(Window&)
{
}

void IWindowDelegate::PressedOutside(Window&, const Event&)
{
}

} // namespace Desktop
} // namespace Platform
