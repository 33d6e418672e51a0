#pragma once
// Small templates the process classes share: optional out-parameters and the
// shared lists that may already be gone.
#include <algorithm>

namespace HostLibrary {

// Writes value through out when the caller gave one.
template <typename T>
void Put(T* out, T value)
{
    if (out)
        *out = value;
}

// Removes the first `value` from the list; false when there is no list or it was not listed.
template <typename V, typename T>
bool Erase(V* list, T value)
{
    if (!list)
        return false;
    auto at = std::find(list->begin(), list->end(), value);
    if (at == list->end())
        return false;
    list->erase(at);
    return true;
}

} // namespace HostLibrary
