#pragma once

namespace Morvik {
namespace Core {

// Moves kept elements one by one with the element's assignment operator.
template <class T>
struct TEqualOperatorCopier
{
    // Assigns n elements of source to the (constructed) elements of destination.
    static void Copy(T* destination, const T* source, int n)
    {
        for (int i = 0; i < n; ++i)
            destination[i] = source[i];
    }
};

} // namespace Core
} // namespace Morvik
