#pragma once

#include "framework/gui/layout/CBaseGroupLayoutCell.h"
#include "framework/gui/layout/ELayoutType.h"

#include <memory>
#include <unordered_map>

namespace Morvik {
namespace Layout {

// A row, a column or a layer stack of child cells.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    // With a fixed size for the non-automatic directions, margins, spacing and type.
    CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
    // Deletes the owned children.
    ~CGroupLayoutCell() override;

    void Clear() override;
    void PlaceAt(const Core::C2DPoint& point) override;
    void SetActive(bool active) override;
    void UpdateContentSize(bool remeasure) override;
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) override;
    void RemoveCell(ILayoutCell* cell, bool destroyIfOwned) override;
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;

    // Changes the arrangement.
    void SetLayoutType(ELayoutType layoutType);
    // The arrangement.
    ELayoutType GetLayoutType() const { return ELayoutType(m_layoutType); }
    // Pixels between consecutive children of a row or column.
    void SetSpacing(int spacing);
    // The spacing.
    int GetSpacing() const { return m_spacing; }

private:
    int AlignX(const CEntry& entry, int px, int width) const;
    int AlignY(const CEntry& entry, int py, int height) const;
    void ApplyFlex(float flexSum);
    // The first entry of the cell in the order, or the end.
    CEntries::iterator Find(ILayoutCell* cell);

    CEntries m_children;
    typedef std::unordered_multimap<ILayoutCell*, CEntries::iterator> CEntryMap;

    // Where each child's entry is: a container of thousands of widgets would otherwise search its
    // list for every child that goes, or that an item is placed after. Made with the first child.
    std::unique_ptr<CEntryMap> m_entryOf;
    CEntries::iterator m_insertionPoint;
    int m_spacing;
    int m_layoutType;
};

} // namespace Layout
} // namespace Morvik
