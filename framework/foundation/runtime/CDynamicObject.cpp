#include "framework/foundation/runtime/CDynamicObject.h"

#include <cstddef>

#include "framework/foundation/runtime/TTypeInfo.h"

namespace Morvik {
namespace Runtime {

CDynamicObject::CDynamicObject() : m_members(CoreUtilities::CCharStringHash::kInitialBuckets)
{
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
    if (name == nullptr || !m_members.emplace(Core::CCharString(name), holder).second) {
        delete holder;
        return false;
    }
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
    auto found = m_members.find(Core::CCharString(name));
    return found == m_members.end() ? nullptr : found->second;
}

const void* CDynamicObject::GetMember(const char* name) const
{
    const Core::IVoid* holder = FindHolder(name);
    return holder == nullptr ? nullptr : holder->GetVoid();
}

void* CDynamicObject::GetMember(const char* name)
{
    Core::IVoid* holder = FindHolder(name);
    return holder == nullptr ? nullptr : holder->GetVoid();
}

} // namespace Runtime
} // namespace Morvik
