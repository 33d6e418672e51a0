#pragma once
// Looks at the windows a test's clicks and keys opened on the offscreen desktop.
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"

// The shown windows of the kind, in the desktop's order.
inline std::vector<Platform::Desktop::Window*> ShownWindows(Platform::Desktop::WindowKind kind)
{
    std::vector<Platform::Desktop::Window*> shown;
    for (Platform::Desktop::Window* w : Platform::Desktop::Desktop::Get().GetWindows())
        if (w->GetKind() == kind && w->IsVisible())
            shown.push_back(w);
    return shown;
}

// The first shown window of the kind, or null.
inline Platform::Desktop::Window* Shown(Platform::Desktop::WindowKind kind)
{
    const std::vector<Platform::Desktop::Window*> shown = ShownWindows(kind);
    return shown.empty() ? nullptr : shown.front();
}
