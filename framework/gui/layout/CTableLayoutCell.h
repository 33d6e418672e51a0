#pragma once

#include <memory>
#include <vector>

#include "framework/gui/layout/CBaseGroupLayoutCell.h"
#include "framework/gui/layout/ITableLayoutRow.h"

namespace Morvik {
namespace Layout {

// Cells in rows and columns: each column as wide as its widest cell, each
// row as high as its highest cell (or a fixed or relative height).
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    // A row's size: a relative height (negative: none) and a fixed height (negative: automatic).
    typedef std::pair<float, int> CRowSize;

    // No rows; fixed size for the non-automatic directions, margins and spacings.
    CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing);
    // Deactivates, then deletes the rows with their owned cells.
    ~CTableLayoutCell() override;

    // Adds a row at the row insertion point and makes it the current row.
    ITableLayoutRow* AddRow(const CRowSize& rowSize);
    // Removes and deletes a row (its owned cells with it).
    virtual void RemoveRow(ITableLayoutRow* row);
    // The next AddRow inserts right after that row; null at the front.
    virtual void SetRowInsertionPoint(ITableLayoutRow* after);
    // The current row, or null.
    virtual ITableLayoutRow* GetRowInsertionPoint() const;

    // Adds a cell to the current row; null without current row.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) override;
    void RemoveCell(ILayoutCell* cell, bool destroyIfOwned) override;
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;

    void Clear() override;
    void PlaceAt(const Core::C2DPoint& point) override;
    void SetActive(bool active) override;
    void UpdateContentSize(bool remeasure) override;

    // The number of columns (the most cells of any row).
    int GetColumnCount() const { return m_columnCount; }
    // The number of rows.
    int GetRowCount() const { return m_rowCount; }

private:
    class CRow : public ITableLayoutRow
    {
    public:
        CRow(CTableLayoutCell& table, const CRowSize& size);
        // Lets the entries go, deleting the owned cells.
        ~CRow() override;
        void Remove() override { m_table.RemoveRow(this); }

        bool IsFixed() const { return fixedHeight >= 0; }
        bool IsRelative() const { return !IsFixed() && relativeHeight >= 0.0f; }

        CEntries cells;
        float relativeHeight;
        int fixedHeight;
        int cellCount;

    private:
        CTableLayoutCell& m_table;
    };
    typedef std::list<std::unique_ptr<CRow>> CRows;

    CRow* CurrentRow() const;
    void RecountColumns();
    // Whether a row holds cell.
    bool Holds(const ILayoutCell* cell) const;
    void ResetInsertionPoints();

    int m_hSpacing;
    int m_vSpacing;
    int m_columnCount;
    int m_rowCount;
    std::vector<int> m_columnWidths;
    std::vector<int> m_rowHeights;
    CRows m_rows;
    CEntries::iterator m_cellInsertionPoint;
    CRows::iterator m_rowInsertionPoint;
};

} // namespace Layout
} // namespace Morvik
