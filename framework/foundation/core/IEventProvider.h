#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace Core {

// The registration face of an event: listeners are commands, never owned.
class IEventProvider
{
public:
    // Appends a listener; a listener added twice runs twice.
    virtual void AddListener(ICommand* listener) = 0;
    // Appends the listener at that address.
    virtual void AddListener(ICommand& listener) = 0;
    // Removes every entry of the listener; when deleteIt is set, also deletes
    // it and nulls the caller's pointer. A null listener does nothing.
    virtual void RemoveListener(ICommand*& listener, bool deleteIt) = 0;
    // Removes every entry of the listener without deleting it.
    virtual void RemoveListener(ICommand* listener) = 0;
    // Destroys the event.
    virtual ~IEventProvider() { }
};

} // namespace Core
} // namespace Morvik
