#pragma once

#include <list>

namespace Morvik {
namespace Core {

// The listener list behind the event providers: listeners in insertion order,
// each with a busy flag so a re-entrant notification skips a listener that is
// still running. Removal during a walk only marks the entry and frees it once
// no walk stands on the list any more, so a listener may remove itself or any
// other listener (or add new ones) while it runs.
template <class L>
class TListenerList
{
public:
    // One registration of a listener (not owned).
    struct CItem
    {
        L* listener;
        bool busy;
        bool removed;
    };

    TListenerList() : m_walks(0), m_removedPending(false) { }
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;

    // Appends a listener; a null listener is ignored.
    void Add(L* listener)
    {
        if (listener)
            m_items.push_back(CItem{listener, false, false});
    }

    // Removes every entry of the listener.
    void Remove(L* listener)
    {
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (it->removed || it->listener != listener) {
                ++it;
            } else if (m_walks > 0) {
                it->removed = true;
                m_removedPending = true;
                ++it;
            } else {
                it = m_items.erase(it);
            }
        }
    }

    // Calls call(listener) for every entry that is neither busy nor removed,
    // in order, including entries appended during the walk.
    template <class F>
    void Walk(F call)
    {
        CWalkGuard walk(*this);
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->busy || it->removed)
                continue;
            CBusyGuard busy(*it);
            call(it->listener);
        }
    }

private:
    // Counts a walk in progress; the last walk to leave frees removed entries.
    struct CWalkGuard
    {
        explicit CWalkGuard(TListenerList& list) : list(list) { ++list.m_walks; }
        ~CWalkGuard()
        {
            if (--list.m_walks == 0 && list.m_removedPending) {
                list.m_items.remove_if([](const CItem& item) { return item.removed; });
                list.m_removedPending = false;
            }
        }
        TListenerList& list;
    };

    // Marks an entry busy while its listener runs, also when it throws.
    struct CBusyGuard
    {
        explicit CBusyGuard(CItem& item) : item(item) { item.busy = true; }
        ~CBusyGuard() { item.busy = false; }
        CItem& item;
    };

    std::list<CItem> m_items;
    int m_walks;
    bool m_removedPending;
};

} // namespace Core
} // namespace Morvik
