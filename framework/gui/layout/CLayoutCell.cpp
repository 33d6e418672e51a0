#include "framework/gui/layout/CLayoutCell.h"

#include "framework/gui/layout/IGroupLayoutCell.h"
#include "framework/gui/layout/LayoutLimits.h"

namespace Morvik {
namespace Layout {

CLayoutCell::CLayoutCell()
    : m_dirty(true), m_parent(nullptr), m_active(false), m_visible(true), m_visibilityChanged(false)
{
}

CLayoutCell::~CLayoutCell() = default;

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    const Core::C2DSize limited = LimitSize(size);
    if (limited == m_size)
        return;
    m_size = limited;
    m_dirty.SetDirty();
    m_sizeEvent.Notify();
}

void CLayoutCell::LayoutAt(const Core::C2DPoint& point)
{
    UpdateSize();
    PlaceAt(point);
}

void CLayoutCell::Relayout()
{
    LayoutAt(m_position);
}

void CLayoutCell::DetachFromParent()
{
    if (!m_parent)
        return;
    m_parent->RemoveCell(this, false);
    m_parent = nullptr;
}

void CLayoutCell::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_visibilityChanged = true;
    Invalidate();
}

bool CLayoutCell::IsDisplayed() const
{
    if (!m_visible)
        return false;
    return !m_parent || m_parent->IsDisplayed();
}

void CLayoutCell::SetActive(bool active)
{
    m_active = active;
    if (active && m_dirty.IsDirty())
        Invalidate();
}

void CLayoutCell::Invalidate()
{
    m_dirty.SetDirty();
    if (!m_active)
        return;
    if (m_parent && !m_parent->IsActive()) {
        // The parent lays this cell out when it becomes active: a tree that
        // activates from its leaves up is laid out once, at its top.
        m_parent->Invalidate();
        return;
    }
    Core::C2DSize before = m_size;
    UpdateSize();
    // A change climbs only while sizes change (or a visibility did).
    if (!m_visibilityChanged && (m_size == before || !m_parent))
        PlaceAt(m_position);
    else if (m_parent)
        m_parent->Invalidate();
    else
        PlaceAt(m_position);
    m_visibilityChanged = false;
}

} // namespace Layout
} // namespace Morvik
