#pragma once

#include "framework/foundation/core/ILock.h"

namespace Morvik {
namespace Core {

// Holds a lock for the lifetime of a local object, so every way out of the
// scope (an exception included) gives it back.
class CAutoLock
{
public:
    // Takes the lock; it must not be null and is not owned.
    explicit CAutoLock(ILock* lock);
    // Gives the lock back.
    virtual ~CAutoLock();

    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    ILock* m_lock;
};

} // namespace Core
} // namespace Morvik
