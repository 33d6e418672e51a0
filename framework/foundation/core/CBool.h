#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IBool.h"

namespace Morvik {
namespace DataModel {

// An observable boolean flag.
class CBool : public virtual IBool
{
public:
    // Starts with the given value; no listeners.
    explicit CBool(bool initial);

    // The current value.
    bool GetValue() const override;
    // The event notified after the value has changed.
    Core::IEventProvider& GetChangedEvent() override;
    // Stores a different value and then notifies; the same value changes nothing.
    void SetValue(bool value) override;

private:
    bool m_value;
    Core::CEventProvider m_changed;
};

} // namespace DataModel
} // namespace Morvik
