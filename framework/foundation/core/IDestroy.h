#pragma once

namespace Morvik {
namespace Core {

// Lets an owner delete an object whose type it does not know.
class IDestroy
{
public:
    // Destroys the object.
    virtual ~IDestroy() { }
};

} // namespace Core
} // namespace Morvik
