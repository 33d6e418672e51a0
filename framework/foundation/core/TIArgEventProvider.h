#pragma once

#include "framework/foundation/core/TIArgCommand.h"

namespace Morvik {
namespace Core {

// The registration face of an event whose listeners take an argument of type A.
template <class A>
class TIArgEventProvider
{
public:
    // Appends a listener; a listener added twice runs twice.
    virtual void AddListener(TIArgCommand<A>* listener) = 0;
    // Appends the listener at that address.
    virtual void AddListener(TIArgCommand<A>& listener) = 0;
    // Removes every entry of the listener; when deleteIt is set, also deletes
    // it and nulls the caller's pointer. A null listener does nothing.
    virtual void RemoveListener(TIArgCommand<A>*& listener, bool deleteIt) = 0;
    // Removes every entry of the listener without deleting it.
    virtual void RemoveListener(TIArgCommand<A>* listener) = 0;
    // Destroys the event.
    virtual ~TIArgEventProvider() { }
};

} // namespace Core
} // namespace Morvik
