/*
 * Keeps pointers in order without owning the objects; Add and Remove search linearly.
 */
#include "host/library/CObjectList.h"

#include <algorithm>
#include <new>

#include "host/library/CDAEError.h"

void CObjectList::Add(void* object)
{
    if (Contains(object))
        return;
    try {
        m_objects.push_back(object);
    } catch (const std::bad_alloc&) {
        // Callers get the library's own error type when memory runs out.
        throw CDAEError(-1);
    }
}

void CObjectList::Remove(void* object)
{
    auto at = std::find(m_objects.begin(), m_objects.end(), object);
    if (at != m_objects.end())
        m_objects.erase(at);
}

bool CObjectList::Contains(void* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void* CObjectList::At(int32_t position) const
{
    // With three objects, positions 1 to 3 are valid; 0 and 4 give null.
    if (position < 1 || position > GetCount())
        return nullptr;
    return m_objects[size_t(position - 1)];
}
