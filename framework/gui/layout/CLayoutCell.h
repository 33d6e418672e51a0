#pragma once

#include "framework/foundation/core/CDirty.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TLazyEvent.h"
#include "framework/gui/layout/ILayoutCell.h"

namespace Morvik {
namespace Layout {

// What every cell shares: size, position, parent link, visibility, the
// dirty flag and the rule that decides how far a layout climbs.
class CLayoutCell : public virtual ILayoutCell
{
public:
    // Dirty, inactive, visible, at (0, 0) with size 0 x 0, no parent.
    CLayoutCell();
    ~CLayoutCell() override;
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeEventProvider() override { return m_sizeEvent.Get(); }
    // Stores a different size (within LimitSize), marks the cell dirty and fires the size event.
    void SetSize(const Core::C2DSize& size) override;
    void LayoutAt(const Core::C2DPoint& point) override;
    void Relayout() override;
    bool HasParent() const override { return m_parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent) override { m_parent = parent; }
    void LeaveParent(const IGroupLayoutCell* parent) override
    {
        if (m_parent == parent)
            m_parent = nullptr;
    }
    void DetachFromParent() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    bool IsDisplayed() const override;
    void SetActive(bool active) override;
    bool IsActive() const override { return m_active; }
    void Invalidate() override;

    // The position last placed at.
    Core::C2DPoint GetPosition() const { return m_position; }
    // Whether the cell needs a new measurement.
    bool IsDirty() const { return m_dirty.IsDirty(); }

protected:
    Core::CDirty m_dirty;
    Core::C2DPoint m_position;
    Core::C2DSize m_size;
    IGroupLayoutCell* m_parent;
    Core::TLazyEvent<Core::CEventProvider> m_sizeEvent;
    bool m_active;
    bool m_visible;
    bool m_visibilityChanged;
};

} // namespace Layout
} // namespace Morvik
