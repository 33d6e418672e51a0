#pragma once

#include <list>

#include "framework/foundation/system/CCriticalSection.h"
#include "framework/gui/IObjectAdapter.h"

namespace Morvik {
namespace GUI {

// The adapters that hold adopted native objects, under a lock; whatever is
// left when the list goes gives its object back and is deleted.
class CLockedObjectList
{
public:
    // An empty list.
    CLockedObjectList() = default;
    // ReleaseAll.
    ~CLockedObjectList();
    CLockedObjectList(const CLockedObjectList&) = delete;
    CLockedObjectList& operator=(const CLockedObjectList&) = delete;

    // The list of the program's widget adapters, created at first use.
    static CLockedObjectList& GetAdapters();

    // Appends an adapter.
    void Add(IObjectAdapter* adapter);
    // Removes every entry of the adapter.
    void Remove(IObjectAdapter* adapter);
    // In insertion order: gives each adapter's object back and deletes it; empties the list.
    void ReleaseAll();
    // How many entries there are.
    size_t GetCount();

private:
    System::CCriticalSection m_lock;
    std::list<IObjectAdapter*> m_adapters;
};

} // namespace GUI
} // namespace Morvik
