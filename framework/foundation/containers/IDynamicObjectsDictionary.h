#pragma once

#include "framework/foundation/containers/TIConstIterator.h"
#include "framework/foundation/containers/TIConstValueIterator.h"
#include "framework/foundation/containers/TIIterator.h"
#include "framework/foundation/runtime/IDynamicObject.h"

namespace Morvik {
namespace Runtime {

// A registry of named dynamic objects, each owned by the registry or only
// referred to. Iterators it hands out are new objects the caller deletes.
class IDynamicObjectsDictionary
{
public:
    // Removes every entry, deleting the objects it owns.
    virtual void Clear() = 0;
    // Enters object under a copy of id (not null); false when id is in use.
    virtual bool Add(const char* id, IDynamicObject* object, bool owned) = 0;
    // Takes the object out without deleting it and tells whether it was owned; null when absent.
    virtual IDynamicObject* Detach(const char* id, int& owned) = 0;
    // Removes the entry, deleting the object when owned.
    virtual void Remove(const char* id) = 0;
    // The object under id, or null.
    virtual IDynamicObject* Find(const char* id) = 0;
    // A new iterator over the objects.
    virtual Containers::TIIterator<IDynamicObject>* GetObjectsIterator() = 0;
    // A new read-only iterator over the objects.
    virtual Containers::TIConstIterator<IDynamicObject>* GetConstObjectsIterator() = 0;
    // A new iterator over the identifiers.
    virtual Containers::TIConstValueIterator<const char*>* GetIdsIterator() = 0;
    // Destroys the registry.
    virtual ~IDynamicObjectsDictionary() { }
};

} // namespace Runtime
} // namespace Morvik
