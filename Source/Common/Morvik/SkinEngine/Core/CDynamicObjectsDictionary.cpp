/*
 * Maps identifiers to holders that know whether they own their object, and tells listeners about
 * changes. Add, Detach and Remove each notify twice: first the listeners of the whole dictionary,
 * then those of the one identifier. Additions are told once the entry is in the map, removals
 * while it is still there, so a listener can find the object in both cases. Listeners may change
 * the dictionary while being told, which is why the removing methods look the entry up again
 * afterwards. The generation counter moves with each entry entered or erased.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CDynamicObjectsDictionary.h"

#include "Source/Common/Morvik/SkinEngine/Core/TMapKeysIterator.h"
#include "framework/foundation/containers/TStdConstIterator.h"
#include "framework/foundation/containers/TStdConverters.h"
#include "framework/foundation/containers/TStdIterator.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace SkinEngine {

namespace {

// The object held by an entry of the map.
struct SEntryConverter
{
    // The dereference relies on Add, which refuses null objects, so each stored holder has one.
    static Runtime::IDynamicObject& Convert(CDynamicObjectsDictionary::Map::value_type& entry)
    {
        return *entry.second->Get();
    }
    static const Runtime::IDynamicObject& Convert(const CDynamicObjectsDictionary::Map::value_type& entry)
    {
        return *entry.second->Get();
    }
};

} // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log) : m_log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    // Done here and not left to the members' own destruction, so that the events and the log still
    // exist while owned objects are deleted.
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    // Holders go one by one so an owned object may still look at the others.
    while (!m_objects.empty()) {
        // Starting from begin() each time keeps no iterator across the deletion of an object,
        // which may itself change the map.
        m_objects.erase(m_objects.begin());
        ++m_generation;
    }
}

bool CDynamicObjectsDictionary::Add(const char* id, Runtime::IDynamicObject* object, bool owned)
{
    // Made before the checks, so that each early return below destroys the holder and, with it, an
    // owned object.
    auto holder = std::make_unique<Core::TOwnership<Runtime::IDynamicObject>>(object, owned ? 1 : 0);
    if (!id || !object)
        return false;
    // Entered with an empty holder first, so one lookup both tests the identifier and reserves its
    // place; the holder is moved in only on success.
    auto inserted = m_objects.emplace(id, nullptr);
    if (!inserted.second) {
        if (m_log) {
            Core::CCharString text("'");
            text.Append(id);
            text.Append("' : this object identifier already exists, use another identifier.");
            m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return false;
    }
    inserted.first->second = std::move(holder);
    ++m_generation;
    Entry entry{inserted.first->first.c_str(), object};
    m_addedEvent.Notify(entry);
    NotifyId(&SIdEvents::added, entry);
    return true;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Detach(const char* id, int& owned)
{
    if (!id)
        return nullptr;
    auto found = m_objects.find(id);
    if (found == m_objects.end())
        return nullptr;
    Runtime::IDynamicObject* object = found->second->Get();
    // Set only when the entry is found; otherwise the caller's variable keeps its value.
    owned = found->second->IsOwned() ? 1 : 0;
    Entry entry{id, object};
    m_removedEvent.Notify(entry);
    NotifyId(&SIdEvents::removed, entry);
    // A listener may have removed the entry itself.
    found = m_objects.find(id);
    if (found != m_objects.end() && found->second->Get() == object) {
        // Ownership is dropped before the erase, since the holder would otherwise delete the
        // object being handed out.
        found->second->Set(object, 0);
        m_objects.erase(found);
        ++m_generation;
    }
    return object;
}

void CDynamicObjectsDictionary::Remove(const char* id)
{
    if (!id)
        return;
    auto found = m_objects.find(id);
    if (found == m_objects.end())
        return;
    Entry entry{id, found->second->Get()};
    m_removedEvent.Notify(entry);
    NotifyId(&SIdEvents::removed, entry);
    // The earlier iterator may be stale: a listener can have erased the entry, or added others and
    // made the map rehash.
    found = m_objects.find(id);
    if (found != m_objects.end()) {
        m_objects.erase(found);
        ++m_generation;
    }
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>* CDynamicObjectsDictionary::GetIdAddedEventProvider(
    const char* id)
{
    SIdEvents* events = IdEvents(id);
    return events ? &events->added : nullptr;
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>* CDynamicObjectsDictionary::GetIdRemovedEventProvider(
    const char* id)
{
    SIdEvents* events = IdEvents(id);
    return events ? &events->removed : nullptr;
}

// Works for identifiers with no object yet, so a listener can subscribe before the object is
// added. Each block is allocated apart from the map, so providers handed out stay in place when
// the map grows.
CDynamicObjectsDictionary::SIdEvents* CDynamicObjectsDictionary::IdEvents(const char* id)
{
    if (!id)
        return nullptr;
    std::unique_ptr<SIdEvents>& events = m_idEvents[id];
    if (!events)
        events = std::make_unique<SIdEvents>();
    return events.get();
}

// The member pointer picks the added or the removed event, so both share one lookup.
void CDynamicObjectsDictionary::NotifyId(Core::TArgEventProvider<Entry&> SIdEvents::*event, Entry& entry)
{
    // Spares building a string key for the lookup when no identifier has events.
    if (m_idEvents.empty())
        return;
    const auto found = m_idEvents.find(entry.id);
    if (found != m_idEvents.end())
        (found->second.get()->*event).Notify(entry);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Find(const char* id)
{
    if (!id)
        return nullptr;
    auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second->Get();
}

Containers::TIIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetObjectsIterator()
{
    return new Containers::TStdIterator<Runtime::IDynamicObject, Map, SEntryConverter>(&m_objects);
}

Containers::TIConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::GetConstObjectsIterator()
{
    return new Containers::TStdConstIterator<Runtime::IDynamicObject, Map, SEntryConverter>(&m_objects);
}

// Walks the same map as the object iterators, so the nth identifier belongs to the nth object as
// long as no entry is added or removed in between.
Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::GetIdsIterator()
{
    return new TMapKeysIterator<Map>(&m_objects);
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    m_log = log;
    return previous;
}

} // namespace SkinEngine
} // namespace Morvik
