#pragma once

#include <memory>
#include <mutex>

namespace Morvik {
namespace DataModel {

// The copies of a thread proxy over a function F (a curve or a surface): the
// current clone read on the target thread and a newer clone pending; each
// source change replaces the pending clone and asks for one update while
// none is pending.
template <class F>
class TMTProxyFunctionStore
{
public:
    // What the proxy answers.
    typedef const F& Value;

    // The current clone from the source (source thread).
    template <class C>
    void Connect(C& source)
    {
        m_current.reset(static_cast<F*>(source.GetValue().Clone()));
    }
    // Drops a clone still pending.
    void Disconnect()
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        m_pending.reset();
    }
    // Leaves a clone of the source's function pending; true when none was.
    template <class C>
    bool Receive(C& source)
    {
        std::unique_ptr<F> clone(static_cast<F*>(source.GetValue().Clone()));
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const bool first = !m_pending;
        m_pending = std::move(clone);
        return first;
    }
    // Makes the pending clone current; true when there was one.
    bool Publish()
    {
        std::unique_ptr<F> pending;
        {
            std::lock_guard<std::mutex> lock(m_pendingLock);
            pending = std::move(m_pending);
        }
        if (!pending)
            return false;
        m_current = std::move(pending);
        return true;
    }
    // The current clone.
    const F& Get() const { return *m_current; }
    // Clones the written function first (it may be the current clone itself);
    // the change is announced when the source reports it.
    bool BeforeWrite(const F& function)
    {
        m_written.reset(static_cast<F*>(function.Clone()));
        return false;
    }
    // The written clone becomes current.
    void AfterWrite() { m_current = std::move(m_written); }

private:
    std::mutex m_pendingLock;
    std::unique_ptr<F> m_current;
    std::unique_ptr<F> m_pending;
    std::unique_ptr<F> m_written;
};

} // namespace DataModel
} // namespace Morvik
