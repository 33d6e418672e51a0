#pragma once

namespace Morvik {
namespace System {

// Told when its owner has time for background work.
class IIdleListener
{
public:
    // The idle notification.
    virtual void OnIdle() = 0;
    // Destroys the listener.
    virtual ~IIdleListener() { }
};

} // namespace System
} // namespace Morvik
