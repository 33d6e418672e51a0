#pragma once

#include <unordered_map>

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/IVoid.h"
#include "framework/foundation/runtime/IDynamicObject.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

namespace Morvik {
namespace Runtime {

// A named bag of members, each held by an IVoid holder (in practice a
// Core::TOwnership of the member's interface) under the identifier of that
// interface. Filled on one thread before it is shared; afterwards only read,
// so it takes no lock.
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

    std::unordered_map<Core::CCharString, Core::IVoid*, CoreUtilities::CCharStringHash,
        CoreUtilities::CCharStringEquals>
        m_members;
};

} // namespace Runtime
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CDynamicObject, Morvik::Runtime::CDynamicObject)
