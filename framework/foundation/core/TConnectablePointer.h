#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace Core {

// A pointer to a source (not owned) that tells before and after it is re-pointed.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
    // Starts pointing at the source (null allowed); no listeners.
    explicit TConnectablePointer(T* source = nullptr) : m_source(source) { }

    // Notifies the change-begins event, stores the source (null allowed) and
    // notifies the changed event, also when the source is the same.
    void Connect(T* source) override
    {
        m_changeBegins.Notify();
        m_source = source;
        m_changed.Notify();
    }

    // The current source, or null.
    T* Get() const { return m_source; }
    // The event notified before the source changes.
    IEventProvider& GetChangeBeginsEvent() { return m_changeBegins; }
    // The event notified after the source has changed.
    IEventProvider& GetChangedEvent() { return m_changed; }

private:
    T* m_source;
    CEventProvider m_changeBegins;
    CEventProvider m_changed;
};

} // namespace Core
} // namespace Morvik
