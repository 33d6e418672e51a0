#pragma once

namespace Morvik {
namespace Core {

// Linear interpolation between neighbouring table entries.
template <class TIn, class TOut>
struct TLinearInterpolator
{
    // The value at position t (in entries) between entries i and i + 1.
    static TOut Interpolate(const TOut* entries, int i, TIn t)
    {
        return entries[i] + (entries[i + 1] - entries[i]) * (t - static_cast<TIn>(i));
    }
};

} // namespace Core
} // namespace Morvik
