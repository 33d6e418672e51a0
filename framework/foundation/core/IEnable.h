#pragma once

#include "framework/foundation/core/IConstEnable.h"

namespace Morvik {
namespace Core {

// An enabled state that can be changed.
class IEnable : public virtual IConstEnable
{
public:
    // Destroys the object.
    ~IEnable() override { }
    // Enables or disables the object.
    virtual void Enable(bool enabled) = 0;
};

} // namespace Core
} // namespace Morvik
