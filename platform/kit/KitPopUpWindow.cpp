#include "platform/kit/KitPopUpWindow.h"

#include "platform/desktop/View.h"

namespace Platform {
namespace Kit {
namespace Detail {

// The view is built first because the window is handed a bare pointer to it; OrderFront comes
// last, once kind, level, content and parent are set.
CPopUpWindow::CPopUpWindow(D::Rect rect, D::WindowKind kind, int32_t level, D::IViewDelegate* content,
    D::IWindowDelegate* delegate, D::Window* parent)
    : m_view(new D::View(D::Rect{0, 0, rect.width, rect.height}, content))
    , m_window(new D::Window(rect, false, delegate))
{
    m_window->SetKind(kind);
    m_window->SetCanBecomeKey(false);
    m_window->SetLevel(level);
    m_window->SetContentView(m_view.get());
    if (parent)
        parent->AddChildWindow(m_window.get());
    m_window->OrderFront();
}

// The delegate is detached before Close so that it hears nothing of the closing.
CPopUpWindow::~CPopUpWindow()
{
    m_window->SetDelegate(nullptr);
    m_window->Close();
    m_window->SetContentView(nullptr);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
