#pragma once

#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// A change of the enabled state.
class IEnableEvent : public virtual IEvent
{
public:
    // The new state.
    virtual bool IsEnabled() const = 0;
};

} // namespace GUI
} // namespace Morvik
