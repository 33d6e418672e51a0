/*
 * Holds the placement values of one child and tells listeners when one of them really changes. The
 * setters compare first, store next and notify last, so a listener already reads the new value and
 * setting the same value again fires nothing. Width, height and flex share one helper, while
 * positions are clamped before the comparison and carry a flag that says they were set.
 */
#include "framework/gui/layout/CLayoutOptions.h"

#include "framework/gui/layout/LayoutLimits.h"

namespace Morvik {
namespace Layout {

CLayoutOptions::CLayoutOptions()
    : m_hAlign(Core::Align::eHCenter)
    , m_vAlign(Core::Align::eVCenter)
    , m_hPosition(0)
    , m_vPosition(0)
    , m_hPositionSet(false)
    , m_vPositionSet(false)
    , m_width(-1.0f)
    , m_height(-1.0f)
    , m_flex(0.0f)
{
}

CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
    : m_hAlign(other.m_hAlign)
    , m_vAlign(other.m_vAlign)
    , m_hPosition(other.m_hPosition)
    , m_vPosition(other.m_vPosition)
    , m_hPositionSet(other.m_hPositionSet)
    , m_vPositionSet(other.m_vPositionSet)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_flex(other.m_flex)
{
}

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    if (int(align) == m_vAlign)
        return;
    m_vAlign = align;
    m_changed.Notify();
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    if (int(align) == m_hAlign)
        return;
    m_hAlign = align;
    m_changed.Notify();
}

void CLayoutOptions::SetHPosition(int position)
{
    position = LimitLength(position);
    // The flag is part of the test because the position starts at 0: a first SetHPosition(0) must
    // still mark the position as set and notify, and only a repeat returns here.
    if (position == m_hPosition && m_hPositionSet)
        return;
    m_hPosition = position;
    m_hPositionSet = true;
    m_changed.Notify();
}

void CLayoutOptions::SetVPosition(int position)
{
    // Clamping comes before the comparison, so repeating an oversized value matches the clamped
    // one already stored and does not notify again.
    position = LimitLength(position);
    if (position == m_vPosition && m_vPositionSet)
        return;
    m_vPosition = position;
    m_vPositionSet = true;
    m_changed.Notify();
}

void CLayoutOptions::SetFloat(float& field, float value)
{
    // Only a strictly smaller or larger value counts: NaN is ignored, -0 equals 0.
    if (!(value < field) && !(value > field))
        return;
    field = value;
    m_changed.Notify();
}

void CLayoutOptions::SetWidth(float width)
{
    SetFloat(m_width, width);
}

void CLayoutOptions::SetHeight(float height)
{
    SetFloat(m_height, height);
}

void CLayoutOptions::SetFlex(float flex)
{
    SetFloat(m_flex, flex);
}

} // namespace Layout
} // namespace Morvik
