/*
 * Owns a short list of named holders: AddMember takes a holder over, both GetMember overloads look
 * it up through FindHolder and answer what its GetVoid gives, and the destructor deletes those
 * still listed.
 */
#include "framework/foundation/runtime/CDynamicObject.h"

#include <cstring>

#include "framework/foundation/runtime/TTypeInfo.h"

namespace Morvik {
namespace Runtime {

CDynamicObject::CDynamicObject()
{
    // What a model's value objects offer, in one allocation.
    m_members.reserve(4);
}

CDynamicObject::~CDynamicObject()
{
    for (auto& member : m_members)
        delete member.second;
}

bool CDynamicObject::AddMember(Core::IVoid* holder, const char* name)
{
    if (holder == nullptr)
        return false;
    // The null test is needed beside the lookup: FindHolder answers null for a null name too,
    // which would pass for a free name.
    if (name == nullptr || FindHolder(name) != nullptr) {
        delete holder;
        return false;
    }
    m_members.emplace_back(name, holder);
    return true;
}

const IRTTypeInfo* CDynamicObject::GetTypeInfo() const
{
    static const TTypeInfo<CDynamicObject> typeInfo;
    return &typeInfo;
}

Core::IVoid* CDynamicObject::FindHolder(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& member : m_members) {
        if (std::strcmp(member.first.c_str(), name) == 0)
            return member.second;
    }
    return nullptr;
}

const void* CDynamicObject::GetMember(const char* name) const
{
    const Core::IVoid* holder = FindHolder(name);
    // Null can also mean that the holder was found but its GetVoid answered null.
    return holder == nullptr ? nullptr : holder->GetVoid();
}

void* CDynamicObject::GetMember(const char* name)
{
    Core::IVoid* holder = FindHolder(name);
    return holder == nullptr ? nullptr : holder->GetVoid();
}

} // namespace Runtime
} // namespace Morvik
