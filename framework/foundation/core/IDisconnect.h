#pragma once

namespace Morvik {
namespace Core {

// An object that can be detached from what it observes.
class IDisconnect
{
public:
    // Detaches the object from what it observes.
    virtual void Disconnect() = 0;
    // Destroys the object.
    virtual ~IDisconnect() { }
};

} // namespace Core
} // namespace Morvik
