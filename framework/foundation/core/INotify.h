#pragma once

namespace Morvik {
namespace Core {

// The notification face of an event.
class INotify
{
public:
    // Runs the event's listeners.
    virtual void Notify() = 0;
    // Destroys the event.
    virtual ~INotify() { }
};

} // namespace Core
} // namespace Morvik
