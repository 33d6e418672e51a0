#pragma once

namespace Morvik {
namespace Core {

// A lock that a scope guard can take and give back.
class ILock
{
public:
    // Blocks until the calling thread holds the lock.
    virtual void Lock() = 0;
    // Gives back one hold of the lock.
    virtual void Unlock() = 0;
    // Destroys the lock.
    virtual ~ILock() { }
};

} // namespace Core
} // namespace Morvik
