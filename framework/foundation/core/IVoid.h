#pragma once

#include "framework/foundation/core/IDestroy.h"

namespace Morvik {
namespace Core {

// A holder of one object of a type the user of this interface does not know;
// the pointer handed out is the held object seen as the holder's own type.
class IVoid : public virtual IDestroy
{
public:
    // Destroys the holder (and, depending on the holder, what it holds).
    ~IVoid() override { }
    // The held object for modification, or null.
    virtual void* GetVoid() = 0;
    // The held object for reading, or null.
    virtual const void* GetVoid() const = 0;
};

} // namespace Core
} // namespace Morvik
