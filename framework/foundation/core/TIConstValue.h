#pragma once

#include "framework/foundation/core/IValueChangedEventProvider.h"

namespace Morvik {
namespace Core {

// An observable value of type T that can be read.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    // Destroys the value.
    ~TIConstValue() override { }
    // The current value.
    virtual T GetValue() const = 0;
};

} // namespace Core
} // namespace Morvik
