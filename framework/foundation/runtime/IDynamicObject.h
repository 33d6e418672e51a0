#pragma once

#include "framework/foundation/runtime/IRTTypeInfo.h"

namespace Morvik {
namespace Runtime {

// An object known only by name that answers which interfaces it offers:
// each member is named by the identifier of the interface it is seen as.
class IDynamicObject
{
public:
    // The object's type description, owned by the type; never null.
    virtual const IRTTypeInfo* GetTypeInfo() const = 0;
    // The member of that name as its interface (untyped), or null.
    virtual const void* GetMember(const char* name) const = 0;
    // The member of that name for modification, or null.
    virtual void* GetMember(const char* name) = 0;
    // Destroys the object.
    virtual ~IDynamicObject() { }
};

} // namespace Runtime
} // namespace Morvik
