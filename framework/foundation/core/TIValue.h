#pragma once

#include "framework/foundation/core/TIConstValue.h"

namespace Morvik {
namespace Core {

// An observable value of type T that can be read and set.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    // Destroys the value.
    ~TIValue() override { }
    // Sets the value; observers hear of a change.
    virtual void SetValue(T value) = 0;
};

} // namespace Core
} // namespace Morvik
