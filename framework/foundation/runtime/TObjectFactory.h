#pragma once

#include <cstring>

#include "framework/foundation/runtime/IObjectFactory.h"
#include "framework/foundation/runtime/TIdentifier.h"

namespace Morvik {
namespace Runtime {

// Makes default-constructed objects of class C handed out as interface I
// (I may be C itself). Both identifiers come from TIdentifier and are checked
// again at every creation, so the factory only makes the pair it is for.
template <class C, class I = C>
class TObjectFactory : public virtual IObjectFactory
{
public:
    // A new C as I when the pair is (C's identifier, I's identifier), else null.
    void* Create(const char* classId, const char* interfaceId) override
    {
        if (classId == nullptr || interfaceId == nullptr)
            return nullptr;
        if (std::strcmp(classId, TIdentifier<C>::Value) != 0 || std::strcmp(interfaceId, TIdentifier<I>::Value) != 0)
            return nullptr;
        I* object = new C();
        return object;
    }

    // Create(id, id).
    void* Create(const char* id) override { return Create(id, id); }
};

} // namespace Runtime
} // namespace Morvik
