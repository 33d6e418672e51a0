#pragma once

#include "framework/foundation/core/IEventProvider.h"
#include "framework/gui/layout/Align.h"

namespace Morvik {
namespace Layout {

// How a group places one child.
class ILayoutOptions
{
public:
    // Vertical alignment.
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    // Horizontal alignment.
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    // Horizontal offset from the group's corner; makes it count.
    virtual void SetHPosition(int position) = 0;
    // Vertical offset from the group's corner; makes it count.
    virtual void SetVPosition(int position) = 0;
    // Width as a fraction of the group's inner width; negative keeps the child's own.
    virtual void SetWidth(float width) = 0;
    // Height as a fraction of the group's inner height; negative keeps the child's own.
    virtual void SetHeight(float height) = 0;
    // Share of the space left over or missing along the group's direction.
    virtual void SetFlex(float flex) = 0;
    // The stored values.
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetFlex() const = 0;
    // Fired when an option changes.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    // Destroys the options.
    virtual ~ILayoutOptions() { }
};

} // namespace Layout
} // namespace Morvik
