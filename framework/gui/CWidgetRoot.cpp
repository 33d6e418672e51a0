/*
 * Drives one native view through the native layer. While m_view is set, the view is the source of
 * truth for geometry, and GetPosition and GetSize copy what they read into m_position and m_size;
 * without a view those members answer on their own. The setters for the enabled, visible and
 * opacity states ignore an unchanged value, store a new one, pass it to the view or repaint, and
 * notify their listeners last, so a listener reads the new state.
 */
#include "framework/gui/CWidgetRoot.h"

#include <algorithm>

#include "framework/gui/INativeLayer.h"

namespace Morvik {
namespace GUI {

CWidgetRoot::CWidgetRoot() : m_view(nullptr)
{
}

CWidgetRoot::~CWidgetRoot()
{
    // Derived destructors have already run, so a listener that calls back reaches this class's
    // versions of the virtual methods.
    m_destroyEvent.Notify();
    m_view = nullptr;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    GetNativeLayer().SetViewEnabled(m_view, enabled);
    m_enableEvent.Notify();
}

NativeWindow CWidgetRoot::GetNativeParentWindow() const
{
    return m_view ? GetNativeLayer().GetViewWindow(m_view) : nullptr;
}

void CWidgetRoot::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    GetNativeLayer().SetViewHidden(m_view, !visible);
    m_visibilityEvent.Notify();
}

bool CWidgetRoot::IsShown() const
{
    return m_view && !GetNativeLayer().IsViewHiddenOrHasHiddenAncestor(m_view);
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    // Compared before the store, because GetPosition overwrites m_position with the view's
    // position and would undo the assignment. A content view is not placed; for it the stored
    // value lasts only until the next GetPosition.
    bool differs = position != GetPosition();
    m_position = position;
    if (differs && m_view && !GetNativeLayer().IsContentView(m_view))
        GetNativeLayer().PlaceView(m_view, position);
}

void CWidgetRoot::Move(const Core::C2DPoint& delta)
{
    if (delta == Core::C2DPoint(0, 0))
        return;
    // With a view, only the view moves here; m_position catches up at the next GetPosition.
    if (m_view)
        GetNativeLayer().OffsetView(m_view, delta);
    else
        m_position += delta;
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_view)
        m_position = GetNativeLayer().GetViewPosition(m_view);
    return m_position;
}

void CWidgetRoot::BringToFront()
{
    GetNativeLayer().BringViewToFront(m_view);
}

bool CWidgetRoot::IsTransparent() const
{
    return !GetNativeLayer().IsViewOpaque(m_view);
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (!m_view)
        return;
    // Only the view that holds the focus resigns it, so SetFocus(false) on another widget leaves
    // the present holder alone.
    if (focus)
        GetNativeLayer().MakeViewFirstResponder(m_view);
    else if (HasFocus())
        GetNativeLayer().ResignViewFirstResponder(m_view);
}

bool CWidgetRoot::HasFocus() const
{
    return m_view && GetNativeLayer().IsViewFirstResponder(m_view);
}

void CWidgetRoot::SetOpacity(float opacity)
{
    // Clamped before the comparison: 1.5 becomes 1, so on an opaque widget it neither repaints nor
    // notifies.
    opacity = std::min(1.0f, std::max(0.0f, opacity));
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    Invalidate();
    m_opacityEvent.Notify();
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const
{
    return m_view && GetNativeLayer().HitTestView(m_view, point);
}

void CWidgetRoot::Invalidate()
{
    if (m_view && IsShown())
        Invalidate(GetClientRect());
}

IWidget* CWidgetRoot::GetParent()
{
    if (!m_view || GetNativeLayer().IsContentView(m_view))
        return nullptr;
    return GetNativeLayer().GetParentWidget(m_view);
}

void CWidgetRoot::SetParent(IWidget& parent)
{
    if (m_view)
        GetNativeLayer().SetViewParent(m_view, parent.GetNativeHandle());
}

Containers::TIIterator<IWidget>* CWidgetRoot::GetChildren()
{
    return GetNativeLayer().CreateChildrenIterator(m_view);
}

void CWidgetRoot::PlaceAbove(IWidget& other)
{
    GetNativeLayer().PlaceViewAbove(m_view, other.GetNativeHandle());
}

Core::C2DPoint CWidgetRoot::GetViewPosition() const
{
    if (m_view)
        return GetNativeLayer().GetViewPosition(m_view);
    return GetScreenPosition();
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    if (m_view)
        return GetNativeLayer().GetViewScreenPosition(m_view);
    return m_position;
}

void CWidgetRoot::DestroyNativeView()
{
    // The cached position and size are not refreshed first, so later getters answer with the
    // values last stored or read.
    GetNativeLayer().RemoveViewFromSuperview(m_view);
    m_view = nullptr;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    m_size = size;
    // Compared with the view's real size, not the old m_size, which may lag behind the view.
    if (m_view && GetNativeLayer().GetViewSize(m_view) != size)
        GetNativeLayer().ResizeView(m_view, size);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_view)
        m_size = GetNativeLayer().GetViewSize(m_view);
    return m_size;
}

Core::C2DSize CWidgetRoot::GetNativeSize() const
{
    return m_view ? GetNativeLayer().GetViewSize(m_view) : m_size;
}

Core::C2DRectangle CWidgetRoot::GetClientRect() const
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetNativeSize());
}

IWidget* GetWidgetOfNativeView(NativeView view)
{
    return GetNativeLayer().GetWidgetOfView(view);
}

} // namespace GUI
} // namespace Morvik
