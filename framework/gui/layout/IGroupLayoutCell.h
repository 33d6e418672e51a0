#pragma once

#include <utility>

#include "framework/gui/layout/CLayoutOptions.h"
#include "framework/gui/layout/ILayoutCell.h"

namespace Morvik {
namespace Layout {

// A cell that contains other cells and places them.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    // Adds a child with a copy of the options (owned = 1: the group deletes it);
    // answers the stored options, null for a null cell.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) = 0;
    // Removes a child, deleting it when owned and asked to.
    virtual void RemoveCell(ILayoutCell* cell, bool destroyIfOwned) = 0;
    // The next AddCell inserts right after that cell; null inserts at the front.
    virtual void SetInsertionPoint(ILayoutCell* after) = 0;
    // The cell right before the insertion point, null at the front.
    virtual ILayoutCell* GetInsertionPoint() const = 0;
    // Whether the width follows the content.
    virtual void SetAutoWidth(bool automatic) = 0;
    // Whether the height follows the content.
    virtual void SetAutoHeight(bool automatic) = 0;
    // The size used in a direction that is not automatic.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    // Both internal alignments (horizontal first).
    virtual void SetInternalAlign(const std::pair<int, int>& align) = 0;
    // Where the content sits horizontally in a larger group.
    virtual void SetInternalHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    // Where the content sits vertically in a larger group.
    virtual void SetInternalVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;
    // Pixels between the left and right edges and the content.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    // Pixels between the top and bottom edges and the content.
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Layout
} // namespace Morvik
