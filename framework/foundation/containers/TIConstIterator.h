#pragma once

namespace Morvik {
namespace Containers {

// Read-only walk over elements seen as I. An iterator at end has no current
// element; whoever receives an iterator deletes it.
template <class I>
class TIConstIterator
{
public:
    // True when there is no current element.
    virtual bool IsAtEnd() = 0;
    // Puts the iterator at end.
    virtual void Reset() = 0;
    // Moves to the first element (at end when there is none).
    virtual void First() = 0;
    // Moves to the following element; at end it stays at end.
    virtual void Next() = 0;
    // The current element; needs one.
    virtual const I& Get() const = 0;
    // Destroys the iterator.
    virtual ~TIConstIterator() { }
};

} // namespace Containers
} // namespace Morvik
