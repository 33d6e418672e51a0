#pragma once

#include <type_traits>
#include <utility>

namespace Morvik {
namespace Audio {
namespace DSP {

// True when a mono filter can render both channels of a dual-mono pair of
// plain buffers in one pass: left.ProcessDualMono(right, inputs, outputs, n,
// sets, setCount, count), false when it declines.
template <class TMonoFilter, class = void>
struct THasDualMonoBufferProcess : std::false_type
{
};
template <class TMonoFilter>
struct THasDualMonoBufferProcess<TMonoFilter,
    std::void_t<decltype(std::declval<TMonoFilter&>().ProcessDualMono(std::declval<TMonoFilter&>(),
        std::declval<const float* const (&)[2]>(), std::declval<float* const (&)[2]>(), 0,
        std::declval<const float* const*>(), 0, 0))>> : std::true_type
{
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
