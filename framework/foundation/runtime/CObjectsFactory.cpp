#include "framework/foundation/runtime/CObjectsFactory.h"

#include <cstddef>
#include <mutex>

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/runtime/CLoadTimeInitializer.h"

namespace Morvik {
namespace Runtime {

namespace {

// The key of a pair: class identifier, "-", interface identifier.
Core::CCharString MakeKey(const char* classId, const char* interfaceId)
{
    Core::CCharString key(classId);
    key.Append("-", false);
    key.Append(interfaceId, false);
    return key;
}

} // namespace

CObjectsFactory::CObjectsFactory() : m_factories(CoreUtilities::CCharStringHash::kInitialBuckets)
{
}

CObjectsFactory::~CObjectsFactory()
{
}

CObjectsFactory& CObjectsFactory::Instance()
{
    static CObjectsFactory registry;
    static std::once_flag filled;
    // A unit that registers through RegisterFactory while the registry is
    // being filled comes back here on the filling thread: it gets the registry
    // at once instead of waiting for its own fill to end. Other threads wait.
    thread_local bool filling = false;
    if (!filling) {
        std::call_once(filled, [] {
            struct SFillingScope
            {
                SFillingScope() { filling = true; }
                ~SFillingScope() { filling = false; }
            } scope;
            CLoadTimeInitializer::Instance().Run(registry);
        });
    }
    return registry;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    if (classId == nullptr || interfaceId == nullptr || factory == nullptr || factory == this)
        return false;
    Core::CCharString key = MakeKey(classId, interfaceId);
    Core::CAutoLock lock(&m_lock);
    return m_factories.emplace(key, factory).second;
}

IObjectFactory* CObjectsFactory::Find(const char* classId, const char* interfaceId) const
{
    if (classId == nullptr || interfaceId == nullptr)
        return nullptr;
    Core::CCharString key = MakeKey(classId, interfaceId);
    Core::CAutoLock lock(&m_lock);
    auto found = m_factories.find(key);
    return found == m_factories.end() ? nullptr : found->second;
}

void* CObjectsFactory::Create(const char* classId, const char* interfaceId)
{
    // Factories are never removed, so the one found stays valid after the
    // lock is given back; the object is made outside the lock.
    IObjectFactory* factory = Find(classId, interfaceId);
    return factory == nullptr ? nullptr : factory->Create(classId, interfaceId);
}

void* CObjectsFactory::Create(const char* id)
{
    return Create(id, id);
}

bool RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::Instance().Register(classId, interfaceId, factory);
}

void* CreateObject(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::Instance().Create(classId, interfaceId);
}

} // namespace Runtime
} // namespace Morvik
