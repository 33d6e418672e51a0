#pragma once

namespace Morvik {
namespace Core {

// A flag that says something has changed since it was last saved or used.
class IDirty
{
public:
    // Whether the flag is set.
    virtual bool IsDirty() const = 0;
    // Clears the flag.
    virtual void ClearDirty() = 0;
    // Destroys the object.
    virtual ~IDirty() { }
};

} // namespace Core
} // namespace Morvik
