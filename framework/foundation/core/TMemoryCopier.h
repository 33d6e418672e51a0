#pragma once

#include <cstring>
#include <type_traits>

namespace Morvik {
namespace Core {

// Moves kept elements by a raw byte copy; for plain data only.
template <class T>
struct TMemoryCopier
{
    static_assert(std::is_trivially_copyable<T>::value, "TMemoryCopier needs trivially copyable elements");

    // Copies n elements from source into destination.
    static void Copy(T* destination, const T* source, int n)
    {
        if (n > 0)
            std::memcpy(destination, source, sizeof(T) * static_cast<size_t>(n));
    }
};

} // namespace Core
} // namespace Morvik
