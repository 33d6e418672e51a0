#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// An event at a position.
class IPositionEvent : public virtual IEvent
{
public:
    // The position in widget coordinates (y downwards).
    virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace GUI
} // namespace Morvik
