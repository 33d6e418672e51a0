#pragma once

namespace Morvik {
namespace Containers {

// Something that has a number of elements.
class IConstCount
{
public:
    // Number of elements.
    virtual int GetCount() const = 0;
    // Destroys the object.
    virtual ~IConstCount() { }
};

} // namespace Containers
} // namespace Morvik
