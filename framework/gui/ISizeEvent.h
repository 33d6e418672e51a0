#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// A size change.
class ISizeEvent : public virtual IEvent
{
public:
    // The new size.
    virtual Core::C2DSize GetSize() const = 0;
};

} // namespace GUI
} // namespace Morvik
