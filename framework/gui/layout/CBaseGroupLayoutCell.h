#pragma once

#include <list>

#include "framework/foundation/core/TCommand.h"
#include "framework/gui/layout/CLayoutCell.h"
#include "framework/gui/layout/IGroupLayoutCell.h"

namespace Morvik {
namespace Layout {

// What groups and tables share: margins, internal alignment, automatic or
// fixed size, the content size and the listener that re-lays out the group
// when a child's options change.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    // With those margins; automatic, top-left content.
    CBaseGroupLayoutCell(int hMargin, int vMargin);

    void SetInternalAlign(const std::pair<int, int>& align) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override { return Core::Align::EHAlign(m_internalHAlign); }
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override { return Core::Align::EVAlign(m_internalVAlign); }
    void SetAutoWidth(bool automatic) override;
    // Sets both automatic flags.
    virtual void SetAutoSize(bool automatic);
    void SetAutoHeight(bool automatic) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_hMargin; }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_vMargin; }
    // Computes the size the content needs, margins included.
    virtual void UpdateContentSize(bool remeasure) = 0;
    // When dirty: measures the content and takes the fixed size in each non-automatic direction.
    void UpdateSize() override;

    // The content size last computed.
    Core::C2DSize GetContentSize() const { return m_contentSize; }

protected:
    // One child and how it is placed.
    struct CEntry
    {
        CEntry(ILayoutCell* cell, const CLayoutOptions& options, int owned) : cell(cell), options(options), owned(owned)
        {
        }
        ILayoutCell* cell;
        CLayoutOptions options;
        int owned;
    };
    typedef std::list<CEntry> CEntries;

    // Whether the entry's cell exists and is visible.
    static bool Counts(const CEntry& entry) { return entry.cell && entry.cell->IsVisible(); }
    // The child's size for measuring: re-measured first when asked, a relative
    // dimension then counting as 0.
    static Core::C2DSize Measure(const CEntry& entry, bool remeasure);
    // Sets a child's relative sizes against the inner size; answers whether one changed.
    static bool ApplyRelativeSize(const CEntry& entry, int innerWidth, int innerHeight);
    // Takes a new entry into the group's invalidation.
    void Watch(CEntry& entry);
    // Lets an entry go: unsubscribes, deletes an owned cell when asked; a cell
    // not owned no longer has this group as its parent.
    void Release(CEntry& entry, bool destroyIfOwned);
    // The content offset inside a larger group by the internal alignment.
    Core::C2DPoint InternalOffset(const Core::C2DSize& size) const;
    // Takes size as the fixed size while this cell is measured: marked to be laid out again, its parent not
    // invalidated (which would lay the parent out again for every cell of it measured the first time).
    void TakeFixedSizeWhileMeasured(const Core::C2DSize& size);

    Core::TCommand<CBaseGroupLayoutCell> m_invalidateCommand;
    int m_hMargin;
    int m_vMargin;
    Core::C2DSize m_fixedSize;
    int m_internalHAlign;
    int m_internalVAlign;
    bool m_autoWidth;
    bool m_autoHeight;
    Core::C2DSize m_contentSize;
};

} // namespace Layout
} // namespace Morvik
