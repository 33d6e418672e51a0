#pragma once
// An X window's name as window managers read it: _NET_WM_NAME in UTF-8 for
// those that read it, WM_NAME as Latin-1 text where every character fits and
// as compound text where one does not, for those that read only that.
#include <X11/Xlib.h>

#include <string>

namespace PlugHost {

// Names the window with UTF-8 text; a byte that begins no UTF-8 character shows as U+FFFD.
void SetX11WindowName(Display* display, ::Window window, const std::string& name);

} // namespace PlugHost
