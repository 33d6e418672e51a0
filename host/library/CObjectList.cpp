#include "host/library/CObjectList.h"

#include <algorithm>
#include <new>

void CObjectList::Add(void* object)
{
    if (Contains(object))
        return;
    try {
        mObjects.push_back(object);
    } catch (const std::bad_alloc&) {
        throw int16_t(-1);
    }
}

void CObjectList::Remove(void* object)
{
    auto at = std::find(mObjects.begin(), mObjects.end(), object);
    if (at != mObjects.end())
        mObjects.erase(at);
}

bool CObjectList::Contains(void* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

void* CObjectList::At(int32_t position) const
{
    if (position < 1 || position > GetCount())
        return nullptr;
    return mObjects[size_t(position - 1)];
}
