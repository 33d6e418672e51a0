#pragma once

#include <atomic>

namespace Morvik {
namespace DataModel {
namespace Objects {

// One float of a thread proxy, read and written whole by both threads.
class CParamFloatValueHolder
{
public:
    // The value a holder starts with.
    typedef float Value;

    // Holds 0.
    CParamFloatValueHolder() = default;

    // The value.
    float Get() const { return m_value.load(std::memory_order_acquire); }
    // Replaces the value.
    void Set(float value) { m_value.store(value, std::memory_order_release); }
    // Whether value differs (a NaN on either side counts as equal).
    bool Differs(float value) const
    {
        const float held = Get();
        return held < value || value < held;
    }
    // Takes the other holder's value; true when it differed.
    bool TakeFrom(const CParamFloatValueHolder& other)
    {
        const float value = other.Get();
        if (!Differs(value))
            return false;
        Set(value);
        return true;
    }

private:
    std::atomic<float> m_value{0.0f};
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
