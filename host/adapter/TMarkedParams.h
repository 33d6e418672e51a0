#pragma once
// Parameters of an instance as its render sets them: a value is stored in its adapter and marked, and another thread
// (the host's idle) hands the marked values to the host and to the adapters' listeners (the editor's proxies among
// them), which may lock or wake a thread.
#include <atomic>

namespace MorvikExt {
namespace RTASPlugin {

template <class Adapters>
class TMarkedParams
{
public:
    // Over adapters, which outlive it.
    explicit TMarkedParams(Adapters& adapters) : m_adapters(adapters) { }
    TMarkedParams(const TMarkedParams&) = delete;
    TMarkedParams& operator=(const TMarkedParams&) = delete;

    // On the render thread: adapter index takes value, marked.
    void Mark(int index, float value)
    {
        m_adapters.Adapter(index).MarkValue(value);
        m_marked.store(true, std::memory_order_release);
    }
    // On another thread: every value marked since goes to the host, in order, recorded where recorded(index) says
    // so, then to the listeners.
    template <typename Recorded>
    void PublishMarks(const Recorded& recorded)
    {
        if (!m_marked.exchange(false, std::memory_order_acq_rel))
            return;
        for (int i = 0; i < m_adapters.GetCount(); ++i)
            m_adapters.Adapter(i).PublishMark(recorded(i));
    }

protected:
    Adapters& m_adapters;

private:
    // Whether any adapter may hold a mark: an idle without one looks at nothing else.
    std::atomic<bool> m_marked{false};
};

} // namespace RTASPlugin
} // namespace MorvikExt
