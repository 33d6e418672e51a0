/*
 * Keeps a framework window in step with one native window. While the handle is set, position, size
 * and title are read back from the native window into members; without it, position and title come
 * from those members, whereas the size reads as 0 x 0. State changes are stored, passed on and
 * then announced to listeners. Content sizing runs the other way: FitToContent, wrapped in
 * m_fitCommand, derives the window's size from the content widget's.
 */
#include "framework/gui/CWindowRoot.h"

#include <algorithm>

#include "framework/gui/INativeLayer.h"

namespace Morvik {
namespace GUI {

namespace {
// The window-level key of the screen saver level.
const int kScreenSaverLevelKey = 13;
} // namespace

CWindowRoot::CWindowRoot()
    : m_window(nullptr)
    , m_content(nullptr, 0)
    , m_fitCommand(this, &CWindowRoot::FitToContent)
    , m_defaultButtons(new CDefaultButtonManager())
    , m_closeOnEscape(false)
{
}

CWindowRoot::~CWindowRoot()
{
    // Listeners run while the handle, content and button manager are still in place; the teardown
    // below starts only afterwards.
    m_destroyEvent.Notify();
    m_window = nullptr;
    // The command refers to this window. Content that is not owned can live on, so its size event
    // must drop the command before the window is gone.
    if (IWidget* content = m_content.Get())
        content->GetSizeEventProvider().RemoveListener(&m_fitCommand);
    // The manager goes before the content: the buttons must outlive it.
    m_defaultButtons.reset();
    m_content.Set(nullptr, 0);
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    GetNativeLayer().SetWindowEnabled(m_window, enabled);
    m_enableEvent.Notify();
}

NativeWindow CWindowRoot::GetNativeParentWindow() const
{
    return GetNativeLayer().GetParentWindow(m_window);
}

void CWindowRoot::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (visible)
        GetNativeLayer().OrderWindowFront(m_window);
    else
        GetNativeLayer().OrderWindowOut(m_window);
    m_visibilityEvent.Notify();
}

bool CWindowRoot::IsShown() const
{
    return GetNativeLayer().IsWindowVisible(m_window);
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    // Read before the store: GetPosition replaces m_position with the native position and would
    // otherwise discard the new value.
    bool differs = position != GetPosition();
    m_position = position;
    if (differs && m_window)
        GetNativeLayer().SetWindowPosition(m_window, position);
}

void CWindowRoot::Move(const Core::C2DPoint& delta)
{
    if (m_window)
        GetNativeLayer().OffsetWindow(m_window, delta);
    else
        m_position += delta;
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (m_window)
        m_position = GetNativeLayer().GetWindowScreenPosition(m_window);
    return m_position;
}

void CWindowRoot::BringToFront()
{
    GetNativeLayer().MakeWindowKeyAndOrderFront(m_window);
}

bool CWindowRoot::IsTransparent() const
{
    return GetNativeLayer().GetWindowAlpha(m_window) != 1.0f;
}

void CWindowRoot::SetFocus(bool focus)
{
    if (focus)
        GetNativeLayer().MakeWindowKey(m_window);
    else if (HasFocus())
        GetNativeLayer().ResignWindowKey(m_window);
}

bool CWindowRoot::HasFocus() const
{
    return GetNativeLayer().IsWindowKey(m_window);
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Out-of-range values are clamped first, so -0.5 on a window already at 0 counts as unchanged
    // and fires no event.
    opacity = std::min(1.0f, std::max(0.0f, opacity));
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    GetNativeLayer().SetWindowAlpha(m_window, opacity);
    m_opacityEvent.Notify();
}

void CWindowRoot::BringToTop()
{
    GetNativeLayer().SetWindowLevelKey(m_window, kScreenSaverLevelKey);
}

void CWindowRoot::SetTitle(const char* title)
{
    m_title = title;
    if (m_window)
        GetNativeLayer().SetWindowTitle(m_window, m_title.GetString());
}

const char* CWindowRoot::GetTitle()
{
    if (m_window)
        m_title = GetNativeLayer().GetWindowTitle(m_window).c_str();
    // The pointer belongs to m_title, which SetTitle and, with a window, each GetTitle call
    // reassign; copy the text to keep it.
    return m_title.GetString();
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_size = size;
    if (m_window && GetNativeLayer().GetWindowSize(m_window) != size)
        GetNativeLayer().ResizeWindow(m_window, size);
}

Core::C2DSize CWindowRoot::GetSize() const
{
    if (!m_window)
        return Core::C2DSize();
    m_size = GetNativeLayer().GetWindowSize(m_window);
    return m_size;
}

void CWindowRoot::DestroyNativeWindow()
{
    // Leaves m_window as it is, unlike CWidgetRoot::DestroyNativeView, which clears its handle
    // itself.
    GetNativeLayer().CloseWindow(m_window);
}

Core::C2DSize CWindowRoot::GetNativeSize() const
{
    Core::C2DRectangle content = GetClientRect();
    return Core::C2DSize(content.cx, content.cy);
}

Core::C2DRectangle CWindowRoot::GetClientRect() const
{
    return GetNativeLayer().GetWindowContentRect(m_window);
}

void CWindowRoot::FitToContent()
{
    IWidget* content = m_content.Get();
    if (!content)
        return;
    Core::C2DSize size = GetSize();
    Core::C2DSize wanted = content->GetSize();
    Core::C2DRectangle client = GetClientRect();
    // Frame minus client area is the border, which is added to the wanted size. A 400 x 322 window
    // with a 400 x 300 client area and 250 x 180 content becomes 250 x 202.
    SetSize(Core::C2DSize(size.cx + wanted.cx - client.cx, size.cy + wanted.cy - client.cy));
}

} // namespace GUI
} // namespace Morvik
