#pragma once
// An ordered list of object pointers without duplicates, as the plug-in graph keeps them.
#include <cstdint>
#include <vector>

class CObjectList
{
public:
    // Appends an object; nothing when it is already listed.
    void Add(void* object);
    // Takes an object out wherever it is.
    void Remove(void* object);
    // Whether the object is listed.
    bool Contains(void* object) const;
    // The object at a 1-based position, or null.
    void* At(int32_t position) const;
    // Number of objects.
    int32_t GetCount() const { return int32_t(m_objects.size()); }
    // The objects in order.
    const std::vector<void*>& GetObjects() const { return m_objects; }

private:
    std::vector<void*> m_objects;
};
