#pragma once

namespace Morvik {
namespace Containers {

// Read-only walk over values of type T; a new iterator stands at the end until
// First is called.
template <class T>
class TIConstValueIterator
{
public:
    // True when there is no current value.
    virtual bool IsAtEnd() = 0;
    // Back to the state of a new iterator (at the end).
    virtual void Reset() = 0;
    // Moves to the first value (at the end when there is none).
    virtual void First() = 0;
    // Moves to the following value (at the end after the last).
    virtual void Next() = 0;
    // The current value; needs one.
    virtual T Get() = 0;
    virtual ~TIConstValueIterator() { }
};

} // namespace Containers
} // namespace Morvik
