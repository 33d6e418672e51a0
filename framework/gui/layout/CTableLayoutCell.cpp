/*
 * Arranges cells in a grid in two stages: UpdateContentSize measures column widths and row
 * heights, then PlaceAt resolves relative sizes against the table's final size and positions the
 * cells. Each row holds its own entries, and two insertion points decide where AddRow and AddCell
 * put new ones. The cell insertion point is used together with the row just before the row
 * insertion point, so code that moves one has to keep the other in step. The row and column counts
 * must follow each structural change, because PlaceAt compares them with the measured arrays
 * before it indexes those.
 */
#include "framework/gui/layout/CTableLayoutCell.h"

#include "framework/gui/layout/LayoutLimits.h"

#include <algorithm>

namespace Morvik {
namespace Layout {

CTableLayoutCell::CRow::CRow(CTableLayoutCell& table, const CRowSize& size)
    : relativeHeight(size.first), fixedHeight(size.second), cellCount(0), m_table(table)
{
}

CTableLayoutCell::CRow::~CRow()
{
    for (CEntry& entry : cells)
        m_table.Release(entry, true);
}

CTableLayoutCell::CTableLayoutCell(
    int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin)
    , m_hSpacing(LimitLength(hSpacing))
    , m_vSpacing(LimitLength(vSpacing))
    , m_columnCount(0)
    , m_rowCount(0)
    , m_rowInsertionPoint(m_rows.end())
{
    m_fixedSize = Core::C2DSize(fixedWidth, fixedHeight);
}

CTableLayoutCell::~CTableLayoutCell()
{
    // Runs while the children still exist, so they are deactivated before Clear lets them go.
    SetActive(false);
    Clear();
}

// The current row is the one just before the row insertion point: with rows A and B and the point
// at the end it is B, with the point at the front there is none.
CTableLayoutCell::CRow* CTableLayoutCell::CurrentRow() const
{
    if (m_rowInsertionPoint == m_rows.begin())
        return nullptr;
    return std::prev(CRows::const_iterator(m_rowInsertionPoint))->get();
}

// A full scan is needed after a removal, since the row that shrank or went may have been the
// widest one. Adding a cell can only raise the maximum, so AddCell does without it.
void CTableLayoutCell::RecountColumns()
{
    m_columnCount = 0;
    for (auto& row : m_rows)
        m_columnCount = std::max(m_columnCount, row->cellCount);
}

void CTableLayoutCell::ResetInsertionPoints()
{
    m_rowInsertionPoint = m_rows.end();
    if (CRow* last = CurrentRow())
        m_cellInsertionPoint = last->cells.end();
}

ITableLayoutRow* CTableLayoutCell::AddRow(const CRowSize& rowSize)
{
    // The new row goes in before the insertion point, which stays valid in a std::list and now
    // follows that row. This makes the row current and keeps repeated calls in order.
    auto row = m_rows.emplace(m_rowInsertionPoint, new CRow(*this, rowSize));
    // Without this the cell insertion point would still belong to another row's entries, and the
    // next AddCell would use it on the wrong container.
    m_cellInsertionPoint = (*row)->cells.end();
    ++m_rowCount;
    Invalidate();
    return row->get();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    auto it
        = std::find_if(m_rows.begin(), m_rows.end(), [row](const std::unique_ptr<CRow>& r) { return r.get() == row; });
    // A row that is not in this table, or null, removes nothing but still moves both insertion
    // points to the end.
    if (it == m_rows.end()) {
        ResetInsertionPoints();
        return;
    }
    // The row is taken out of the list but kept alive until the counts and insertion points no
    // longer refer to it; only then does its destructor release the cells.
    std::unique_ptr<CRow> removed(std::move(*it));
    m_rows.erase(it);
    --m_rowCount;
    RecountColumns();
    ResetInsertionPoints();
    removed.reset();
    Invalidate();
}

void CTableLayoutCell::SetRowInsertionPoint(ITableLayoutRow* after)
{
    // Naming the row that is already current changes nothing, so a cell insertion point in the
    // middle of that row is kept.
    if (after && after == CurrentRow())
        return;
    if (!after) {
        m_rowInsertionPoint = m_rows.begin();
    } else {
        auto it = std::find_if(
            m_rows.begin(), m_rows.end(), [after](const std::unique_ptr<CRow>& r) { return r.get() == after; });
        // An unknown row acts like null and selects the front. There is no current row then, and
        // AddCell answers null until a row is added or selected.
        m_rowInsertionPoint = it == m_rows.end() ? m_rows.begin() : std::next(it);
    }
    if (CRow* current = CurrentRow())
        m_cellInsertionPoint = current->cells.end();
}

ITableLayoutRow* CTableLayoutCell::GetRowInsertionPoint() const
{
    return CurrentRow();
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned)
{
    CRow* row = CurrentRow();
    if (!cell || !row)
        return nullptr;
    auto entry = row->cells.emplace(m_cellInsertionPoint, cell, options, owned);
    ++row->cellCount;
    m_columnCount = std::max(m_columnCount, row->cellCount);
    Watch(*entry);
    return &entry->options;
}

// Takes out one entry only, the first found going row by row, even when the cell is held several
// times.
void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool destroyIfOwned)
{
    if (!cell)
        return;
    for (auto& row : m_rows) {
        auto it
            = std::find_if(row->cells.begin(), row->cells.end(), [cell](const CEntry& e) { return e.cell == cell; });
        if (it == row->cells.end())
            continue;
        // Read while the entry still exists. With owned at 1 the cell may be deleted by Release,
        // so the test below must stop before SetParent touches it.
        const bool kept = it->owned != 1;
        Release(*it, destroyIfOwned);
        // The insertion point may refer to the very entry about to be erased, so it moves to the
        // row's end first.
        if (row.get() == CurrentRow())
            m_cellInsertionPoint = row->cells.end();
        row->cells.erase(it);
        --row->cellCount;
        // A cell held here twice stays a child while one place is left.
        if (kept && Holds(cell))
            cell->SetParent(this);
        RecountColumns();
        Invalidate();
        return;
    }
}

bool CTableLayoutCell::Holds(const ILayoutCell* cell) const
{
    for (const auto& row : m_rows)
        for (const CEntry& entry : row->cells)
            if (entry.cell == cell)
                return true;
    return false;
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (after == GetInsertionPoint())
        return;
    if (!after) {
        if (CRow* current = CurrentRow())
            m_cellInsertionPoint = current->cells.begin();
        return;
    }
    for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
        auto it = std::find_if(
            (*row)->cells.begin(), (*row)->cells.end(), [after](const CEntry& e) { return e.cell == after; });
        if (it != (*row)->cells.end()) {
            // The row insertion point moves along with the cell's, which makes the row that holds
            // the cell the current one.
            m_rowInsertionPoint = std::next(row);
            m_cellInsertionPoint = std::next(it);
            return;
        }
    }
    ResetInsertionPoints();
}

ILayoutCell* CTableLayoutCell::GetInsertionPoint() const
{
    CRow* row = CurrentRow();
    if (!row || CEntries::const_iterator(m_cellInsertionPoint) == row->cells.cbegin())
        return nullptr;
    return std::prev(CEntries::const_iterator(m_cellInsertionPoint))->cell;
}

void CTableLayoutCell::Clear()
{
    m_rows.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    m_columnWidths.clear();
    m_rowHeights.clear();
    // The old iterator may have referred to a destroyed row. In the empty list end() equals
    // begin(), so CurrentRow answers null until the next AddRow.
    m_rowInsertionPoint = m_rows.end();
    Invalidate();
}

void CTableLayoutCell::SetActive(bool active)
{
    CLayoutCell::SetActive(active);
    for (auto& row : m_rows)
        for (CEntry& entry : row->cells)
            if (entry.cell)
                entry.cell->SetActive(active);
}

// With remeasure set, relative rows count as 0 high because the table's size is not settled yet.
// PlaceAt calls again with false once it has worked their heights out, and those are then kept and
// summed.
void CTableLayoutCell::UpdateContentSize(bool remeasure)
{
    if (m_columnCount == 0)
        return;
    m_columnWidths.assign(size_t(m_columnCount), 0);
    // Unlike the widths, the heights are not cleared here: in the second pass they hold what
    // PlaceAt has just written for the relative rows.
    m_rowHeights.resize(size_t(m_rowCount));
    size_t i = 0;
    for (auto& row : m_rows) {
        if (!row->IsFixed() && !row->IsRelative())
            m_rowHeights[i] = 0;
        size_t j = 0;
        // An entry that does not count takes no column, so those after it move left: if the first
        // of three is skipped, the second is measured into column 0.
        for (const CEntry& entry : row->cells) {
            if (!Counts(entry))
                continue;
            Core::C2DSize s = Measure(entry, remeasure);
            m_columnWidths[j] = std::max(m_columnWidths[j], int(s.cx));
            if (!row->IsFixed() && !row->IsRelative())
                m_rowHeights[i] = std::max(m_rowHeights[i], int(s.cy));
            ++j;
        }
        if (row->IsFixed())
            m_rowHeights[i] = LimitLength(row->fixedHeight);
        else if (row->IsRelative() && remeasure)
            m_rowHeights[i] = 0;
        ++i;
    }
    // Sums run in 64 bits: any number of rows and columns cannot overflow them.
    long long width = 2LL * m_hMargin + (m_columnCount - 1LL) * m_hSpacing;
    for (int w : m_columnWidths)
        width += w;
    // Spacing lies only between rows: three rows of 20 with a margin of 5 and a spacing of 4 give
    // 10 + 8 + 60 = 78.
    long long height = 2LL * m_vMargin + (m_rowCount - 1LL) * m_vSpacing;
    i = 0;
    for (auto& row : m_rows) {
        if (row->IsFixed() || !row->IsRelative() || (!remeasure && row->relativeHeight != 0.0f))
            height += m_rowHeights[i];
        ++i;
    }
    m_contentSize = Core::C2DSize(Saturate(width), Saturate(height));
}

void CTableLayoutCell::PlaceAt(const Core::C2DPoint& point)
{
    m_position = point;
    // No measurement since the structure changed: nothing to place by.
    if (size_t(m_columnCount) != m_columnWidths.size() || size_t(m_rowCount) != m_rowHeights.size())
        return;
    bool changed = false;
    size_t i = 0;
    for (auto& row : m_rows) {
        if (row->IsRelative()) {
            // The fraction applies to the height inside the margins, with spacing not deducted: a
            // table 220 high with margins of 10 gives a row of 0.5 a height of 100.
            m_rowHeights[i] = SaturateReal(double(float(m_size.cy - 2 * m_vMargin) * row->relativeHeight));
            changed = true;
        }
        // The call stands left of the || so that it runs for each counted entry, even after
        // changed has become true.
        for (const CEntry& entry : row->cells)
            if (Counts(entry))
                changed = ApplyRelativeSize(entry, m_size.cx - 2 * m_hMargin, m_rowHeights[i]) || changed;
        ++i;
    }
    // Resized cells can alter column widths and automatic row heights, so these are worked out
    // again before the positions below use them.
    if (changed)
        UpdateContentSize(false);

    Core::C2DPoint offset = InternalOffset(m_size);
    long long y = static_cast<long long>(point.y) + m_vMargin + offset.y;
    const long long x0 = static_cast<long long>(point.x) + m_hMargin + offset.x;
    i = 0;
    for (auto& row : m_rows) {
        long long x = x0;
        size_t j = 0;
        int rowHeight = m_rowHeights[i];
        for (const CEntry& entry : row->cells) {
            if (!entry.cell)
                continue;
            // A hidden cell is put at the origin and uses up no column, as neither x nor j moves
            // on.
            if (!entry.cell->IsVisible()) {
                entry.cell->PlaceAt(Core::C2DPoint(0, 0));
                continue;
            }
            Core::C2DSize s = entry.cell->GetSize();
            int columnWidth = m_columnWidths[j];
            long long cx = x, cy = y;
            // In a column of 100, a cell 40 wide starts at 30 when centred and at 60 when
            // right-aligned; any other value leaves it at the left edge.
            if (entry.options.GetHAlign() == Core::Align::eHCenter)
                cx = x + (columnWidth - s.cx) / 2;
            else if (entry.options.GetHAlign() == Core::Align::eRight)
                cx = x + columnWidth - s.cx;
            // A cell higher than its row sticks out: centred in a fixed row of 20, a cell of 50
            // starts 15 above the row.
            if (entry.options.GetVAlign() == Core::Align::eVCenter)
                cy = y + (rowHeight - s.cy) / 2;
            else if (entry.options.GetVAlign() == Core::Align::eBottom)
                cy = y + rowHeight - s.cy;
            entry.cell->PlaceAt(Core::C2DPoint(Saturate(cx), Saturate(cy)));
            x += columnWidth + m_hSpacing;
            ++j;
        }
        y += rowHeight + m_vSpacing;
        ++i;
    }
}

} // namespace Layout
} // namespace Morvik
