#pragma once

#include "framework/foundation/core/CStepGrowthStrategy.h"

#include <cstdint>
#include <stdexcept>

namespace Morvik {
namespace Core {

// Growable array whose reallocation discards the content. Plain storage:
// no bounds checks, no lock. Owners resize it and then fill it in place.
template <class T, class TGrowthStrategy = CStepGrowthStrategy>
class TNCDynamicVector
{
public:
    // An empty vector without a block.
    TNCDynamicVector() { TNCDynamicVector::Resize(0, true); }

    // Releases the block and every element in it.
    virtual ~TNCDynamicVector() { Free(); }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    // Sets the count to `count` and adapts the capacity; a new block starts
    // with default-constructed elements. Throws std::length_error, changing
    // nothing, when the strategy cannot give a block that large.
    virtual void Resize(int count, bool allowShrink)
    {
        int newCapacity = 0;
        if (!PrepareResize(count, allowShrink, newCapacity))
            return;
        T* block = Allocate(newCapacity);
        delete[] m_data;
        m_data = block;
    }

    // The element block (null when the capacity is 0).
    T* GetData() { return m_data; }
    // The element block (null when the capacity is 0).
    const T* GetData() const { return m_data; }
    // Number of elements in use.
    int GetCount() const { return m_count; }
    // Number of elements in the block.
    int GetCapacity() const { return m_capacity; }
    // Element at index (not checked).
    T& operator[](int index) { return m_data[index]; }
    // Element at index (not checked).
    const T& operator[](int index) const { return m_data[index]; }
    // The growth strategy.
    TGrowthStrategy& GetStrategy() { return m_strategy; }

    // Hands the block to the caller (array delete) and leaves the vector empty.
    T* Detach()
    {
        T* block = m_data;
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
        return block;
    }

    // Frees the current block and takes over an array-new block of `capacity` elements.
    void Attach(T* block, int count, int capacity)
    {
        if (block != m_data)
            Free();
        if (!block)
            return;
        m_data = block;
        m_count = count;
        m_capacity = capacity;
    }

protected:
    // Stores the count and answers whether the block must be reallocated;
    // when it must, the capacity is already set to newCapacity.
    bool PrepareResize(int count, bool allowShrink, int& newCapacity)
    {
        // A negative request is read as 0 so the block is never sized below 0.
        if (count < 0)
            count = 0;
        newCapacity = m_strategy.GetNewCapacity(count, m_capacity);
        // A strategy answers less than the request only past its largest
        // block: the request is refused before anything changes.
        if (newCapacity < count)
            throw std::length_error("dynamic vector: more elements than a block can hold");
        m_count = count;
        if (newCapacity == m_capacity || (newCapacity < m_capacity && !allowShrink))
            return false;
        m_capacity = newCapacity;
        return true;
    }

    // A block of `capacity` default-constructed elements, null for 0.
    static T* Allocate(int capacity) { return capacity > 0 ? new T[capacity] : nullptr; }

    // Releases the block and empties the vector.
    void Free()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    T* m_data = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    TGrowthStrategy m_strategy;
};

} // namespace Core
} // namespace Morvik
