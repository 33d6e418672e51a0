#pragma once

#include "framework/foundation/containers/IDynamicObjectsDictionary.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/TIArgEventProvider.h"

namespace Morvik {
namespace SkinEngine {

// A dynamic objects dictionary of a skin: it reports to a message log and tells
// listeners of additions and removals.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    // The argument of the added and removed events.
    struct Entry
    {
        // The identifier (the dictionary's copy for an addition, the caller's text for a removal).
        const char* id;
        // The object added or about to be removed.
        Runtime::IDynamicObject* object;
    };

    // Replaces the message log (may be null); returns the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // The message log, or null.
    virtual Core::IMessageLog* GetMessageLog() = 0;
    // The event told of each addition.
    virtual Core::TIArgEventProvider<Entry&>* GetObjectAddedEventProvider() = 0;
    // The event told of each removal (Remove and Detach).
    virtual Core::TIArgEventProvider<Entry&>* GetObjectRemovedEventProvider() = 0;
    // The event told of each addition under id only, after the added event: what waits for a few
    // identifiers is not called for every other object (null for a null id).
    virtual Core::TIArgEventProvider<Entry&>* GetIdAddedEventProvider(const char* id) = 0;
    // The event told of each removal of id only, after the removed event (null for a null id).
    virtual Core::TIArgEventProvider<Entry&>* GetIdRemovedEventProvider(const char* id) = 0;
};

} // namespace SkinEngine
} // namespace Morvik
