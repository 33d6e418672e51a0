#pragma once

namespace Morvik {
namespace Containers {

// Converter for containers whose elements are themselves I.
template <class I>
struct TDirectConverter
{
    // The stored element as I.
    template <class E>
    static I& Convert(E& element)
    {
        return element;
    }
    // The stored element as a read-only I.
    template <class E>
    static const I& Convert(const E& element)
    {
        return element;
    }
};

// Converter for containers of ownership holders, or of pointers to them:
// yields the held object.
template <class I>
struct TOwnershipToRefConverter
{
    // The held object as I.
    template <class H>
    static I& Convert(H* holder)
    {
        return *holder->Get();
    }
    // The held object as I.
    template <class H>
    static I& Convert(H& holder)
    {
        return *holder.Get();
    }
    // The held object as a read-only I.
    template <class H>
    static const I& Convert(const H& holder)
    {
        return *holder.Get();
    }
};

} // namespace Containers
} // namespace Morvik
