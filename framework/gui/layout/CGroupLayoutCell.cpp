/*
 * Arranges child cells in a row, in a column or on top of each other, in two passes.
 * UpdateContentSize first adds up what the children need; PlaceAt then works with the size the
 * group really got, hands out relative and flexible space, and gives the children their positions.
 * PlaceAt therefore expects UpdateSize to have run, as LayoutAt does. The list holds the order of
 * the children, while m_entryOf and m_insertionPoint hold iterators into it, so code that erases
 * entries must update both.
 */
#include "framework/gui/layout/CGroupLayoutCell.h"

#include "framework/gui/layout/LayoutLimits.h"

#include <algorithm>
#include <cmath>

namespace Morvik {
namespace Layout {

// m_insertionPoint is initialised from m_children, so m_children has to stay declared before it.
// The fixed size has no effect until an automatic flag is switched off.
CGroupLayoutCell::CGroupLayoutCell(
    int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin)
    , m_insertionPoint(m_children.end())
    , m_spacing(LimitLength(spacing))
    , m_layoutType(layoutType)
{
    m_fixedSize = Core::C2DSize(fixedWidth, fixedHeight);
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    for (CEntry& entry : m_children)
        Release(entry, true);
}

void CGroupLayoutCell::Clear()
{
    for (CEntry& entry : m_children) {
        if (entry.cell)
            entry.cell->Clear();
        Release(entry, true);
    }
    // The map and the insertion point may still refer to erased entries, so both are reset before
    // Invalidate can start a layout.
    m_children.clear();
    m_entryOf.reset();
    m_insertionPoint = m_children.end();
    Invalidate();
}

void CGroupLayoutCell::SetActive(bool active)
{
    // Children go first: while this group is inactive, a dirty child only passes its invalidation
    // up. The group's own activation below then lays out the whole branch once.
    for (CEntry& entry : m_children)
        if (entry.cell)
            entry.cell->SetActive(active);
    CLayoutCell::SetActive(active);
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned)
{
    if (!cell)
        return nullptr;
    // Inserts before m_insertionPoint, which stays where it is, so cells added one after another
    // keep their order: with the point before C, adding X and then Y gives X, Y, C.
    auto entry = m_children.emplace(m_insertionPoint, cell, options, owned);
    if (!m_entryOf)
        m_entryOf.reset(new CEntryMap);
    m_entryOf->emplace(cell, entry);
    Watch(*entry);
    // Points to the entry's own copy of the options, not to the caller's, and is valid until the
    // entry is removed.
    return &entry->options;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool destroyIfOwned)
{
    const auto it = Find(cell);
    // Goes back to the end even when the cell is not found, and before the erase, so it cannot be
    // left on the erased entry.
    m_insertionPoint = m_children.end();
    if (it == m_children.end())
        return;
    const auto range = m_entryOf->equal_range(cell);
    // The same cell may have several map entries, so the one to erase is picked by its list
    // iterator, not by its key.
    m_entryOf->erase(std::find_if(range.first, range.second, [it](const auto& found) { return found.second == it; }));
    // Read now because the entry is gone after the erase. An owned cell may be deleted by Release
    // and must not be touched afterwards.
    const bool kept = it->owned != 1;
    Release(*it, destroyIfOwned);
    m_children.erase(it);
    // A cell held here twice stays a child while one place is left.
    if (kept && Find(cell) != m_children.end())
        cell->SetParent(this);
    Invalidate();
}

// A cell held once is found through the map without walking the list. Equal keys in the map do not
// follow the list order, so duplicates need the linear search.
CGroupLayoutCell::CEntries::iterator CGroupLayoutCell::Find(ILayoutCell* cell)
{
    if (!m_entryOf)
        return m_children.end();
    const auto range = m_entryOf->equal_range(cell);
    if (range.first == range.second)
        return m_children.end();
    if (std::next(range.first) == range.second)
        return range.first->second;
    // A cell added twice: the first in the order is the one, as a search would find it.
    return std::find_if(m_children.begin(), m_children.end(), [cell](const CEntry& e) { return e.cell == cell; });
}

// Null puts the point at the front, and a cell that is not a child puts it at the end.
void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (after == GetInsertionPoint())
        return;
    if (!after) {
        m_insertionPoint = m_children.begin();
        return;
    }
    const auto it = Find(after);
    m_insertionPoint = it == m_children.end() ? it : std::next(it);
}

// Answers the cell just before the point, or null at the front, which includes an empty group.
ILayoutCell* CGroupLayoutCell::GetInsertionPoint() const
{
    if (m_insertionPoint == m_children.begin())
        return nullptr;
    return std::prev(CEntries::const_iterator(m_insertionPoint))->cell;
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType)
{
    if (int(layoutType) == m_layoutType)
        return;
    m_layoutType = layoutType;
    Invalidate();
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    spacing = LimitLength(spacing);
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    Invalidate();
}

// Example for a row with margin 5, spacing 10 and widths 20 and 30: along goes 5, 35, 75, and the
// closing step adds 5 - 10, giving 70. Hidden children take neither room nor spacing.
void CGroupLayoutCell::UpdateContentSize(bool remeasure)
{
    // Sums run in 64 bits: any number of children cannot overflow them.
    const long long hM = m_hMargin, vM = m_vMargin, sp = m_spacing;
    long long along = m_layoutType == eHorizontal ? hM : vM;
    long long across = 0;
    long long width = 0, height = 0;
    bool any = false;
    for (const CEntry& entry : m_children) {
        if (!Counts(entry))
            continue;
        any = true;
        Core::C2DSize s = Measure(entry, remeasure);
        const CLayoutOptions& o = entry.options;
        // A set position counts from the group's edge, so only the far margin is added: position
        // 50, width 20 and margin 5 need 75, while the same child without a position needs 30.
        const long long extentX = o.IsHPositionSet() ? o.GetHPosition() + hM + s.cx : s.cx + 2 * hM;
        const long long extentY = o.IsVPositionSet() ? o.GetVPosition() + vM + s.cy : s.cy + 2 * vM;
        if (m_layoutType == eHorizontal) {
            // A set position restarts the run there, just as PlaceAt does, so the following
            // children line up behind it.
            along = (o.IsHPositionSet() ? o.GetHPosition() + s.cx : along + s.cx) + sp;
            across = std::max(across, extentY);
        } else if (m_layoutType == eVertical) {
            along = (o.IsVPositionSet() ? o.GetVPosition() + s.cy : along + s.cy) + sp;
            across = std::max(across, extentX);
        } else {
            width = std::max(width, extentX);
            height = std::max(height, extentY);
        }
    }
    if (m_layoutType == eHorizontal || m_layoutType == eVertical) {
        const long long margin = m_layoutType == eHorizontal ? hM : vM;
        // Replaces the spacing added after the last child with the closing margin. Without visible
        // children there is no such spacing, and the two margins remain.
        along += any ? margin - sp : margin;
        m_contentSize = m_layoutType == eHorizontal ? Core::C2DSize(Saturate(along), Saturate(across))
                                                    : Core::C2DSize(Saturate(across), Saturate(along));
    } else if (m_layoutType == eStack) {
        m_contentSize = Core::C2DSize(Saturate(width), Saturate(height));
    } else {
        m_contentSize = Core::C2DSize(hM, vM);
    }
}

void CGroupLayoutCell::ApplyFlex(float flexSum)
{
    if (m_layoutType != eHorizontal && m_layoutType != eVertical)
        return;
    // The sum is a divisor below, so zero and NaN have to stop here.
    if (flexSum == 0.0f || std::isnan(flexSum))
        return;
    bool horizontal = m_layoutType == eHorizontal;
    // May be negative when the content is larger than the group; flexible children then shrink in
    // proportion to their flex.
    int free = horizontal ? m_size.cx - m_contentSize.cx : m_size.cy - m_contentSize.cy;
    if (free == 0)
        return;
    float perUnit = float(free) / flexSum;
    float carry = 0.0f;
    bool changed = false;
    for (CEntry& entry : m_children) {
        if (!Counts(entry) || entry.options.GetFlex() == 0.0f)
            continue;
        // The carry passes each remainder on, so the increments add up to the free space.
        float f = perUnit * entry.options.GetFlex() + carry;
        // Together with trunc this rounds halves away from zero, for shrinking as well as growing.
        double rounded = double(f) >= 0.0 ? double(f) + 0.5 : double(f) - 0.5;
        int n = SaturateReal(std::trunc(rounded));
        carry = f - float(n);
        Core::C2DSize size = entry.cell->GetSize();
        Core::C2DSize grown = size;
        int32_t& side = horizontal ? grown.cx : grown.cy;
        side = Saturate(static_cast<long long>(side) + n);
        if (grown != size) {
            entry.cell->SetSize(grown);
            changed = true;
        }
    }
    if (changed)
        UpdateContentSize(false);
}

// In a group 100 wide at px 10 with margin 5, a child of width 30 goes to 15 on the left, 75 on
// the right and 45 in the centre. Centring ignores the margin, and a set position overrides the
// alignment.
int CGroupLayoutCell::AlignX(const CEntry& entry, int px, int width) const
{
    const CLayoutOptions& o = entry.options;
    if (o.IsHPositionSet())
        return Saturate(static_cast<long long>(px) + o.GetHPosition());
    switch (o.GetHAlign()) {
    case Core::Align::eLeft: return Saturate(static_cast<long long>(px) + m_hMargin);
    case Core::Align::eRight: return Saturate(static_cast<long long>(px) + m_size.cx - m_hMargin - width);
    default: return Saturate(px + (static_cast<long long>(m_size.cx) - width) / 2);
    }
}

int CGroupLayoutCell::AlignY(const CEntry& entry, int py, int height) const
{
    const CLayoutOptions& o = entry.options;
    if (o.IsVPositionSet())
        return Saturate(static_cast<long long>(py) + o.GetVPosition());
    switch (o.GetVAlign()) {
    case Core::Align::eTop: return Saturate(static_cast<long long>(py) + m_vMargin);
    case Core::Align::eBottom: return Saturate(static_cast<long long>(py) + m_size.cy - m_vMargin - height);
    default: return Saturate(py + (static_cast<long long>(m_size.cy) - height) / 2);
    }
}

void CGroupLayoutCell::PlaceAt(const Core::C2DPoint& point)
{
    m_position = point;
    const int px = point.x, py = point.y;
    float flexSum = 0.0f;
    bool changed = false;
    for (CEntry& entry : m_children) {
        if (!Counts(entry))
            continue;
        flexSum += entry.options.GetFlex();
        // The call stands before the || so that it still runs for the remaining children once one
        // has changed.
        changed = ApplyRelativeSize(entry, m_size.cx - 2 * m_hMargin, m_size.cy - 2 * m_vMargin) || changed;
    }
    if (changed)
        UpdateContentSize(false);
    // Needs the content size with relative sizes included, and must precede InternalOffset,
    // because filling the free space changes the offset.
    ApplyFlex(flexSum);

    Core::C2DPoint offset = InternalOffset(m_size);
    // The internal offset shifts only the run along the row or column; the cross direction and
    // stacks use AlignX and AlignY without it.
    long long runX = static_cast<long long>(px) + m_hMargin + offset.x;
    long long runY = static_cast<long long>(py) + m_vMargin + offset.y;
    for (CEntry& entry : m_children) {
        if (!entry.cell)
            continue;
        Core::C2DSize s = entry.cell->GetSize();
        if (m_layoutType == eStack) {
            entry.cell->PlaceAt(Core::C2DPoint(AlignX(entry, px, s.cx), AlignY(entry, py, s.cy)));
            continue;
        }
        if (m_layoutType != eHorizontal && m_layoutType != eVertical)
            continue;
        // A hidden child leaves the run untouched, so its neighbours close up. In a stack, hidden
        // children are placed like visible ones.
        if (!entry.cell->IsVisible()) {
            entry.cell->PlaceAt(Core::C2DPoint(0, 0));
            continue;
        }
        if (m_layoutType == eHorizontal) {
            const int x = entry.options.IsHPositionSet()
                ? Saturate(static_cast<long long>(px) + entry.options.GetHPosition())
                : Saturate(runX);
            const int y = AlignY(entry, py, s.cy);
            entry.cell->PlaceAt(Core::C2DPoint(x, y));
            // Continues from where the child really stands: after position 50 and width 20 with
            // spacing 10, the next one starts at px + 80.
            runX = static_cast<long long>(x) + s.cx + m_spacing;
        } else {
            const int x = AlignX(entry, px, s.cx);
            const int y = entry.options.IsVPositionSet()
                ? Saturate(static_cast<long long>(py) + entry.options.GetVPosition())
                : Saturate(runY);
            entry.cell->PlaceAt(Core::C2DPoint(x, y));
            runY = static_cast<long long>(y) + s.cy + m_spacing;
        }
    }
}

} // namespace Layout
} // namespace Morvik
