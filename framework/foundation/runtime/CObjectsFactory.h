#pragma once

#include <type_traits>
#include <unordered_map>

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/runtime/IObjectFactory.h"
#include "framework/foundation/runtime/TObjectFactory.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

namespace Morvik {
namespace Runtime {

// The registry of factories keyed by (class identifier, interface identifier).
// It never owns the factories it records: they are statics of the units that
// registered them, so the order in which they and the registry are destroyed
// does not matter.
class CObjectsFactory : public virtual IObjectFactory
{
public:
    // An empty registry (tests build their own; the program uses Instance()).
    CObjectsFactory();
    // Frees the entries; the factories are left alone.
    ~CObjectsFactory() override;

    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;

    // The single registry of the process, filled by the load-time units
    // (CLoadTimeInitializer) before any caller sees it. Safe against
    // concurrent first calls; destroyed at exit.
    static CObjectsFactory& Instance();

    // Records factory for the pair. True when the pair was new; a pair that is
    // already there keeps its first factory and false is returned. Null
    // arguments and the registry itself as factory are refused with false.
    bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);
    // A new object of the pair from its factory, owned by the caller; null when
    // nothing is registered under the pair.
    void* Create(const char* classId, const char* interfaceId) override;
    // Create(id, id).
    void* Create(const char* id) override;

private:
    // The factory of the pair, or null.
    IObjectFactory* Find(const char* classId, const char* interfaceId) const;

    mutable System::CCriticalSection m_lock;
    std::unordered_map<Core::CCharString, IObjectFactory*, CoreUtilities::CCharStringHash,
        CoreUtilities::CCharStringEquals>
        m_factories;
};

// Instance().Register(classId, interfaceId, factory).
bool RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory);
// Instance().Create(classId, interfaceId); null when the pair is not registered.
void* CreateObject(const char* classId, const char* interfaceId);

// Registers class C with registry as itself and, when I is not C, once more
// as interface I, each through one static TObjectFactory made on first use.
// True when every registration was new.
template <class C, class I = C>
bool RegisterClass(CObjectsFactory& registry)
{
    static TObjectFactory<C, C> asItself;
    bool result = registry.Register(TIdentifier<C>::Value, TIdentifier<C>::Value, &asItself);
    if constexpr (!std::is_same<C, I>::value) {
        static TObjectFactory<C, I> asInterface;
        result = registry.Register(TIdentifier<C>::Value, TIdentifier<I>::Value, &asInterface) && result;
    }
    return result;
}

} // namespace Runtime
} // namespace Morvik
