#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ISkinDynamicObjectsDictionary.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TOwnership.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Morvik {
namespace SkinEngine {

// A registry of named dynamic objects, each owned or only referred to.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    // An empty dictionary reporting to log (may be null).
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
    // Clears without notifying.
    ~CDynamicObjectsDictionary() override;
    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;

    // Removes every entry, deleting owned objects; no events.
    void Clear() override;
    // Enters object under a copy of id; false (and an owned object deleted) when
    // id is in use, id is null or object is null.
    bool Add(const char* id, Runtime::IDynamicObject* object, bool owned) override;
    // Takes the object out without deleting it; owned receives its ownership flag.
    Runtime::IDynamicObject* Detach(const char* id, int& owned) override;
    // Removes the entry, deleting the object when owned.
    void Remove(const char* id) override;
    // The object under id, or null.
    Runtime::IDynamicObject* Find(const char* id) override;
    // A new iterator over the objects.
    Containers::TIIterator<Runtime::IDynamicObject>* GetObjectsIterator() override;
    // A new read-only iterator over the objects.
    Containers::TIConstIterator<Runtime::IDynamicObject>* GetConstObjectsIterator() override;
    // A new iterator over the identifiers, in the order of the object iterators.
    Containers::TIConstValueIterator<const char*>* GetIdsIterator() override;
    // Replaces the log; returns the previous one.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // The log, or null.
    Core::IMessageLog* GetMessageLog() override { return m_log; }
    // The added event.
    Core::TIArgEventProvider<Entry&>* GetObjectAddedEventProvider() override { return &m_addedEvent; }
    // The removed event.
    Core::TIArgEventProvider<Entry&>* GetObjectRemovedEventProvider() override { return &m_removedEvent; }
    // The added event of id, made on first use and kept with the dictionary.
    Core::TIArgEventProvider<Entry&>* GetIdAddedEventProvider(const char* id) override;
    // The removed event of id, made on first use and kept with the dictionary.
    Core::TIArgEventProvider<Entry&>* GetIdRemovedEventProvider(const char* id) override;
    // Number of entries.
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    // Changes with every entry added or removed: while it stays, every id and object found in the dictionary is where
    // it was.
    unsigned long long GetGeneration() const { return m_generation; }

    // The map of the dictionary.
    typedef std::unordered_map<std::string, std::unique_ptr<Core::TOwnership<Runtime::IDynamicObject>>> Map;

private:
    // The events of one identifier.
    struct SIdEvents
    {
        Core::TArgEventProvider<Entry&> added;
        Core::TArgEventProvider<Entry&> removed;
    };

    SIdEvents* IdEvents(const char* id);
    // Tells the listeners of entry's identifier, if any.
    void NotifyId(Core::TArgEventProvider<Entry&> SIdEvents::*event, Entry& entry);

    Map m_objects;
    unsigned long long m_generation = 0;
    Core::IMessageLog* m_log;
    Core::TArgEventProvider<Entry&> m_addedEvent;
    Core::TArgEventProvider<Entry&> m_removedEvent;
    // Kept until the dictionary goes: a listener may ask for another identifier's events while one is told.
    std::unordered_map<std::string, std::unique_ptr<SIdEvents>> m_idEvents;
};

} // namespace SkinEngine
} // namespace Morvik
