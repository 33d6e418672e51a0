#pragma once

#include <memory>
#include <utility>

namespace Morvik {
namespace Core {

// An event provider of class P made when it is first asked for. Widgets hold a
// score of events and most never get a listener: each then costs one pointer, and
// notifying it does nothing. Once made, the provider lives as long as the holder,
// so a listener may leave it (or add others) while it notifies.
template <class P>
class TLazyEvent
{
public:
    TLazyEvent() = default;
    TLazyEvent(const TLazyEvent&) = delete;
    TLazyEvent& operator=(const TLazyEvent&) = delete;

    // The provider, made now if it was not.
    P& Get()
    {
        if (!m_provider)
            m_provider.reset(new P);
        return *m_provider;
    }

    // Notifies the listeners, if the provider was ever asked for.
    template <class... A>
    void Notify(A&&... arguments)
    {
        if (m_provider)
            m_provider->Notify(std::forward<A>(arguments)...);
    }

    // Removes the listener, if the provider was ever asked for.
    template <class L>
    void RemoveListener(L* listener)
    {
        if (m_provider)
            m_provider->RemoveListener(listener);
    }

private:
    std::unique_ptr<P> m_provider;
};

} // namespace Core
} // namespace Morvik
