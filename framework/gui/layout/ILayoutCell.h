#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/graphics/I2DSize.h"

namespace Morvik {
namespace Layout {

class IGroupLayoutCell;

// A node of a layout tree: a rectangle that measures itself and places its content.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    // Removes every child cell.
    virtual void Clear() = 0;
    // UpdateSize, then PlaceAt the point.
    virtual void LayoutAt(const Core::C2DPoint& point) = 0;
    // LayoutAt the position last placed at.
    virtual void Relayout() = 0;
    // Brings the own size up to date when dirty.
    virtual void UpdateSize() = 0;
    // Places the top-left corner at the point and arranges the content.
    virtual void PlaceAt(const Core::C2DPoint& point) = 0;
    // Whether the cell is in a group.
    virtual bool HasParent() const = 0;
    // Stores the link to the containing group (called by the group).
    virtual void SetParent(IGroupLayoutCell* parent) = 0;
    // Drops the link to the containing group when it is parent (a group letting the cell go).
    virtual void LeaveParent(const IGroupLayoutCell* parent) = 0;
    // Takes the cell out of its group without destroying it.
    virtual void DetachFromParent() = 0;
    // Shows or hides the cell.
    virtual void SetVisible(bool visible) = 0;
    // The own visibility flag.
    virtual bool IsVisible() const = 0;
    // Whether the cell and all its ancestors are visible.
    virtual bool IsDisplayed() const = 0;
    // Activates the cell (groups first pass it to their children).
    virtual void SetActive(bool active) = 0;
    // Whether layouts run in the cell.
    virtual bool IsActive() const = 0;
    // Requests a layout.
    virtual void Invalidate() = 0;
};

} // namespace Layout
} // namespace Morvik
