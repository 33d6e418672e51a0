/*
 * Keeps raw adapter pointers under one lock and owns them only in the sense that ReleaseAll, also
 * run by the destructor, deletes what is left. It deletes once per entry, so an adapter must not
 * be listed twice by then.
 */
#include "framework/gui/CLockedObjectList.h"

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace GUI {

CLockedObjectList::~CLockedObjectList()
{
    ReleaseAll();
}

CLockedObjectList& CLockedObjectList::GetAdapters()
{
    static CLockedObjectList adapters;
    return adapters;
}

void CLockedObjectList::Add(IObjectAdapter* adapter)
{
    Core::CAutoLock lock(&m_lock);
    m_adapters.push_back(adapter);
}

void CLockedObjectList::Remove(IObjectAdapter* adapter)
{
    Core::CAutoLock lock(&m_lock);
    m_adapters.remove(adapter);
}

void CLockedObjectList::ReleaseAll()
{
    // Held through the deletions, so an adapter that calls Remove meanwhile needs a lock its own
    // thread can enter again.
    Core::CAutoLock lock(&m_lock);
    // Taken out first: a deleted adapter may try to remove itself.
    std::list<IObjectAdapter*> adapters;
    adapters.swap(m_adapters);
    for (IObjectAdapter* adapter : adapters) {
        adapter->ReleaseObject();
        delete adapter;
    }
}

size_t CLockedObjectList::GetCount()
{
    Core::CAutoLock lock(&m_lock);
    return m_adapters.size();
}

} // namespace GUI
} // namespace Morvik
