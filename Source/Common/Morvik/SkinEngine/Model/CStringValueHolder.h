#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/system/CCriticalSection.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// One text of a thread proxy, guarded by its own lock.
class CStringValueHolder
{
public:
    // The value a holder is given.
    typedef const char* Value;

    // Holds "".
    CStringValueHolder() = default;

    CStringValueHolder(const CStringValueHolder&) = delete;
    CStringValueHolder& operator=(const CStringValueHolder&) = delete;

    // The text ("" when empty), valid until the next Set on the owning thread.
    const char* Get() const;
    // Replaces the text with a copy (null as "").
    void Set(const char* value);
    // Whether value (null as "") differs from the text.
    bool Differs(const char* value) const;
    // Takes a copy of the other holder's text; true when it differed.
    bool TakeFrom(const CStringValueHolder& other);

private:
    Core::CCharString m_text;
    mutable System::CCriticalSection m_lock;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
