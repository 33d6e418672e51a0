#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IEnable.h"

namespace Morvik {
namespace Core {

// An enabled flag with its enabled-changed event.
class CEnable : public virtual IEnable
{
public:
    // Starts with the given state; no listeners.
    explicit CEnable(bool enabled = true);

    // Whether the flag is set.
    bool IsEnabled() const override;
    // The enabled-changed event.
    IEventProvider& EnabledChangedEvent() override;
    // Stores a different state and then notifies the event; the same state changes nothing.
    void Enable(bool enabled) override;

private:
    bool m_enabled;
    CEventProvider m_changed;
};

} // namespace Core
} // namespace Morvik
