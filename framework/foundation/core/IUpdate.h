#pragma once

namespace Morvik {
namespace Core {

// An object that can be brought up to date on request.
class IUpdate
{
public:
    // Brings the object up to date.
    virtual void Update() = 0;
    // Destroys the object.
    virtual ~IUpdate() { }
};

} // namespace Core
} // namespace Morvik
