#pragma once

#include "framework/foundation/runtime/IRTTypeInfo.h"
#include "framework/foundation/runtime/TIdentifier.h"

namespace Morvik {
namespace Runtime {

// The description of type T, from its constant T::TypeName and its identifier
// TIdentifier<T>::Value.
template <class T>
class TTypeInfo : public virtual IRTTypeInfo
{
public:
    // T's name.
    const char* GetTypeName() const override { return T::TypeName; }
    // T's class identifier.
    const char* GetClassId() const override { return TIdentifier<T>::Value; }
};

} // namespace Runtime
} // namespace Morvik
