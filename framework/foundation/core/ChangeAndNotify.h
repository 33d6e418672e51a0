#pragma once

#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace Core {

// Gives field the value and notifies event, but only when they differ (by
// ==): setting the same value again tells nobody. True when it changed.
template <class T>
bool ChangeAndNotify(T& field, const T& value, CEventProvider& event)
{
    if (field == value)
        return false;
    field = value;
    event.Notify();
    return true;
}

} // namespace Core
} // namespace Morvik
