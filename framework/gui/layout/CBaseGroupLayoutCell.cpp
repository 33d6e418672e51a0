/*
 * Turns the settings shared by groups into the group's own size and the sizes of its children.
 * Setters skip an unchanged value, because Invalidate may lay out this cell and climb to its
 * parents. UpdateSize has the derived class fill m_contentSize, which InternalOffset reads later,
 * when the content is placed. Measure serves the measuring pass, and ApplyRelativeSize the placing
 * pass, once the group's size is known. Watch and Release bracket an entry's time in the group.
 */
#include "framework/gui/layout/CBaseGroupLayoutCell.h"

#include "framework/gui/layout/LayoutLimits.h"

namespace Morvik {
namespace Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
    : m_invalidateCommand(this, &CBaseGroupLayoutCell::Invalidate)
    , m_hMargin(LimitLength(hMargin))
    , m_vMargin(LimitLength(vMargin))
    , m_internalHAlign(Core::Align::eLeft)
    , m_internalVAlign(Core::Align::eTop)
    , m_autoWidth(true)
    , m_autoHeight(true)
{
}

// The pair holds the horizontal alignment first, then the vertical one. The numbers are stored
// unchecked; InternalOffset treats one outside the enums like left or top.
void CBaseGroupLayoutCell::SetInternalAlign(const std::pair<int, int>& align)
{
    if (align.first == m_internalHAlign && align.second == m_internalVAlign)
        return;
    m_internalHAlign = align.first;
    m_internalVAlign = align.second;
    Invalidate();
}

void CBaseGroupLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    if (int(align) == m_internalHAlign)
        return;
    m_internalHAlign = align;
    Invalidate();
}

void CBaseGroupLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    if (int(align) == m_internalVAlign)
        return;
    m_internalVAlign = align;
    Invalidate();
}

void CBaseGroupLayoutCell::SetAutoWidth(bool automatic)
{
    if (automatic == m_autoWidth)
        return;
    m_autoWidth = automatic;
    Invalidate();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool automatic)
{
    if (automatic == m_autoHeight)
        return;
    m_autoHeight = automatic;
    Invalidate();
}

void CBaseGroupLayoutCell::SetAutoSize(bool automatic)
{
    if (automatic == m_autoWidth && automatic == m_autoHeight)
        return;
    m_autoWidth = automatic;
    m_autoHeight = automatic;
    Invalidate();
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    if (size == m_fixedSize)
        return;
    m_fixedSize = size;
    Invalidate();
}

void CBaseGroupLayoutCell::TakeFixedSizeWhileMeasured(const Core::C2DSize& size)
{
    if (size == m_fixedSize)
        return;
    m_fixedSize = size;
    m_dirty.SetDirty();
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    margin = LimitLength(margin);
    if (margin == m_hMargin)
        return;
    m_hMargin = margin;
    Invalidate();
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    margin = LimitLength(margin);
    if (margin == m_vMargin)
        return;
    m_vMargin = margin;
    Invalidate();
}

void CBaseGroupLayoutCell::UpdateSize()
{
    if (!m_dirty.IsDirty())
        return;
    // Runs even when both directions are fixed, since InternalOffset needs the content size as
    // well.
    UpdateContentSize(true);
    Core::C2DSize size = m_contentSize;
    if (!m_autoWidth)
        size.cx = m_fixedSize.cx;
    if (!m_autoHeight)
        size.cy = m_fixedSize.cy;
    SetSize(size);
    // Must come after SetSize, which marks the cell dirty again whenever the size differs.
    m_dirty.ClearDirty();
}

// A negative option means the dimension is not relative. A child of 80 x 20 with a relative width
// of 0.5 measures 0 x 20 with remeasure, but 80 x 20 without it, when the sizes given during
// placing have to count.
Core::C2DSize CBaseGroupLayoutCell::Measure(const CEntry& entry, bool remeasure)
{
    if (!remeasure)
        return entry.cell->GetSize();
    entry.cell->UpdateSize();
    Core::C2DSize size = entry.cell->GetSize();
    // A relative dimension follows the group, so it does not push it.
    if (entry.options.GetWidth() >= 0.0f)
        size.cx = 0;
    if (entry.options.GetHeight() >= 0.0f)
        size.cy = 0;
    return size;
}

// With an inner width of 200, an option of 0.25 asks for 50. A dimension that is not relative
// keeps its current value.
bool CBaseGroupLayoutCell::ApplyRelativeSize(const CEntry& entry, int innerWidth, int innerHeight)
{
    Core::C2DSize size = entry.cell->GetSize();
    Core::C2DSize wanted = size;
    if (entry.options.GetWidth() >= 0.0f)
        wanted.cx = SaturateReal(double(float(innerWidth) * entry.options.GetWidth()));
    if (entry.options.GetHeight() >= 0.0f)
        wanted.cy = SaturateReal(double(float(innerHeight) * entry.options.GetHeight()));
    if (wanted == size)
        return false;
    entry.cell->SetSize(wanted);
    return true;
}

// The entry must already be in its final place, since the listener is attached to the entry's own
// options.
void CBaseGroupLayoutCell::Watch(CEntry& entry)
{
    entry.cell->SetParent(this);
    Invalidate();
    entry.options.GetChangedEventProvider().AddListener(&m_invalidateCommand);
}

void CBaseGroupLayoutCell::Release(CEntry& entry, bool destroyIfOwned)
{
    entry.options.GetChangedEventProvider().RemoveListener(&m_invalidateCommand);
    // Only the value 1 means owned. An owned cell that is not destroyed keeps its parent link
    // here; DetachFromParent clears it after RemoveCell returns.
    if (entry.owned != 1)
        // A cell the group does not own outlives it: it must not keep pointing here.
        entry.cell->LeaveParent(this);
    else if (destroyIfOwned)
        delete entry.cell;
    entry.cell = nullptr;
}

// Content 60 wide in a group of 100 moves by 20 when centred and by 40 when right-aligned. Content
// wider than the group gives a negative offset: 100 in 80, centred, starts at -10.
Core::C2DPoint CBaseGroupLayoutCell::InternalOffset(const Core::C2DSize& size) const
{
    Core::C2DPoint offset;
    if (m_contentSize.cx != size.cx) {
        if (m_internalHAlign == Core::Align::eHCenter)
            offset.x = (size.cx - m_contentSize.cx) / 2;
        else if (m_internalHAlign == Core::Align::eRight)
            offset.x = size.cx - m_contentSize.cx;
    }
    if (m_contentSize.cy != size.cy) {
        if (m_internalVAlign == Core::Align::eVCenter)
            offset.y = (size.cy - m_contentSize.cy) / 2;
        else if (m_internalVAlign == Core::Align::eBottom)
            offset.y = size.cy - m_contentSize.cy;
    }
    return offset;
}

} // namespace Layout
} // namespace Morvik
