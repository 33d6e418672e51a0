#pragma once

#include <cstdint>
#include <memory>

namespace Morvik {
namespace Math {

// What a proxy forwards to, with its evaluation cost worked out once. A target
// the proxy owns never changes after it is given, so copies share it instead of
// cloning it: a formula that uses a curve many times, itself used many times by
// the next curve, would otherwise copy the first one for every path to it. A
// target only borrowed is cloned by a copy, which must not outlive it.
template <class T>
class TProxyTarget
{
public:
    TProxyTarget() = default;
    // Shares an owned target, clones a borrowed one.
    TProxyTarget(const TProxyTarget& other)
        : m_target(other.m_owned ? other.m_target : std::shared_ptr<const T>(other.m_target->Clone()))
        , m_owned(true)
        , m_cost(other.m_cost)
    {
    }
    TProxyTarget& operator=(const TProxyTarget&) = delete;

    // Holds target (never null), deleted with the last holder when owned is 1.
    // Setting the target already held changes nothing: holding it afresh would
    // delete it with the old holder.
    void Set(const T* target, int32_t owned)
    {
        if (target == m_target.get())
            return;
        if (owned == 1)
            Share(std::shared_ptr<const T>(target));
        else
            Hold(std::shared_ptr<const T>(target, [](const T*) {}), false);
    }
    // Holds target (never null) together with every other holder of it.
    void Share(std::shared_ptr<const T> target) { Hold(std::move(target), true); }
    // The target.
    const T* Get() const { return m_target.get(); }
    // The target's evaluation cost.
    double GetCost() const { return m_cost; }

private:
    void Hold(std::shared_ptr<const T> target, bool owned)
    {
        m_cost = target->GetEvaluationCost();
        m_target = std::move(target);
        m_owned = owned;
    }

    std::shared_ptr<const T> m_target;
    bool m_owned = false;
    double m_cost = 1.0;
};

} // namespace Math
} // namespace Morvik
