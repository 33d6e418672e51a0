#pragma once

namespace Morvik {
namespace Runtime {

// A minimal run-time description of a type.
class IRTTypeInfo
{
public:
    // The type's name.
    virtual const char* GetTypeName() const = 0;
    // The type's class identifier (a GUID text in braces).
    virtual const char* GetClassId() const = 0;
    // Destroys the description.
    virtual ~IRTTypeInfo() { }
};

} // namespace Runtime
} // namespace Morvik
