#pragma once
// A window the kit puts up over everything for a moment (an open menu, a
// tooltip): undecorated, never key, its content drawn by a delegate. It goes
// away with its owner.
#include "platform/desktop/Geometry.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/Window.h"

#include <memory>

namespace Platform {
namespace Desktop {
class View;
} // namespace Desktop

namespace Kit {
namespace Detail {

namespace D = Platform::Desktop;

class CPopUpWindow
{
public:
    // Shows a window of the kind and level in front at the screen rectangle, its content drawn by content,
    // its events told to delegate (if any), as a child of parent (if any).
    CPopUpWindow(D::Rect rect, D::WindowKind kind, int32_t level, D::IViewDelegate* content,
        D::IWindowDelegate* delegate = nullptr, D::Window* parent = nullptr);
    // Closes the window without telling its delegate.
    ~CPopUpWindow();
    CPopUpWindow(const CPopUpWindow&) = delete;
    CPopUpWindow& operator=(const CPopUpWindow&) = delete;

    // The window.
    D::Window& GetWindow() { return *m_window; }
    // The window's content view.
    D::View& GetView() { return *m_view; }

private:
    // The window goes before its content view.
    std::unique_ptr<D::View> m_view;
    std::unique_ptr<D::Window> m_window;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
