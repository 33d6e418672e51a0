#pragma once

#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace Core {

// Gives field the value and notifies event, but only when they differ (by
// ==): setting the same value again tells nobody. True when it changed.
template <class T, class E = CEventProvider>
bool ChangeAndNotify(T& field, const T& value, E& event)
{
    if (field == value)
        return false;
    field = value;
    event.Notify();
    return true;
}

} // namespace Core
} // namespace Morvik
