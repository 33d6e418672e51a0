#pragma once

#include <cstdint>

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace Core {

// One owner's handle on a T shared by the whole process: the first handle to
// acquire creates it, the last handle to go deletes it. The count and the
// shared object are guarded by one lock of type L per instantiation, so
// owners on different threads may acquire and release at the same time.
template <class T, class L>
class TSingletonInstance
{
public:
    // A handle that has not acquired yet.
    TSingletonInstance() : m_acquired(false) { }

    // Releases the shared object when this handle holds it; the last release deletes it.
    virtual ~TSingletonInstance()
    {
        if (!m_acquired)
            return;
        CAutoLock lock(&SharedLock());
        if (s_count-- == 1) {
            delete s_instance;
            s_instance = nullptr;
        }
    }

    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    // Takes this handle's share of the shared object (once per handle),
    // creating it when no other handle holds it, and answers it.
    T* Acquire()
    {
        CAutoLock lock(&SharedLock());
        if (!m_acquired) {
            if (s_count == 0)
                s_instance = CreateInstance();
            ++s_count;
            m_acquired = true;
        }
        return s_instance;
    }

    // The shared object when this handle has acquired it, else null. No lock
    // needed: the object cannot change while this handle holds its share.
    T* Get() const { return m_acquired ? s_instance : nullptr; }

protected:
    // Creates the shared object; called under the lock by the first acquisition.
    virtual T* CreateInstance() { return new T(); }

private:
    // Built on first use and never destroyed, so handles that are themselves
    // statics can still release at unload.
    static L& SharedLock()
    {
        static L* lock = new L();
        return *lock;
    }

    static int32_t s_count;
    static T* s_instance;

    bool m_acquired;
};

template <class T, class L>
int32_t TSingletonInstance<T, L>::s_count = 0;

template <class T, class L>
T* TSingletonInstance<T, L>::s_instance = nullptr;

} // namespace Core
} // namespace Morvik
