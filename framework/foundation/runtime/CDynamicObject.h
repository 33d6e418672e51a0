#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/core/IVoid.h"
#include "framework/foundation/runtime/IDynamicObject.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"

namespace Morvik {
namespace Runtime {

// A named bag of members, each held by an IVoid holder (in practice a
// Core::TOwnership of the member's interface) under the identifier of that
// interface. Filled on one thread before it is shared; afterwards only read,
// so it takes no lock. An object offers a handful of interfaces and a model
// holds tens of thousands of objects, so the members are a short list walked
// by name: no table to allocate, no key to build for a lookup.
class CDynamicObject : public virtual IDynamicObject
{
public:
    // The type's name in its description.
    static constexpr const char* TypeName = "CDynamicObject";

    // An object without members.
    CDynamicObject();
    // Destroys every holder (and the members they own).
    ~CDynamicObject() override;

    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    // Takes holder and records it under name. True when the name was new;
    // otherwise the first member stays and holder is destroyed at once. A null
    // holder is refused with false; a null name too, destroying the holder.
    bool AddMember(Core::IVoid* holder, const char* name);

    // The single description of CDynamicObject, made on first use.
    const IRTTypeInfo* GetTypeInfo() const override;
    // What the holder of that name holds, or null when there is none.
    const void* GetMember(const char* name) const override;
    // The same for modification.
    void* GetMember(const char* name) override;

private:
    // The holder recorded under name, or null.
    Core::IVoid* FindHolder(const char* name) const;

    std::vector<std::pair<std::string, Core::IVoid*>> m_members;
};

} // namespace Runtime
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CDynamicObject, Morvik::Runtime::CDynamicObject)
