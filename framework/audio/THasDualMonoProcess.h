#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/audio/IParamsVariations.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace Morvik {
namespace Audio {
namespace DSP {

// True when a mono filter can render both channels of a dual-mono pair in one
// pass: left.ProcessDualMono(right, args...) for arguments of the types in
// TArgs (a std::tuple), false when it declines (then each channel is processed
// on its own).
template <class TMonoFilter, class TArgs, class = void>
struct THasDualMonoProcessOf : std::false_type
{
};
template <class TMonoFilter, class... TArgs>
struct THasDualMonoProcessOf<TMonoFilter, std::tuple<TArgs...>,
    std::void_t<decltype(std::declval<TMonoFilter&>().ProcessDualMono(
        std::declval<TMonoFilter&>(), std::declval<TArgs>()...))>> : std::true_type
{
};

// Streams: inputs, outputs, n, variations.
template <class TMonoFilter>
using THasDualMonoProcess = THasDualMonoProcessOf<TMonoFilter,
    std::tuple<const IAudioStream* const (&)[2], IAudioStream* const (&)[2], int, const IParamsVariations*>>;

// Plain buffers: inputs, outputs, n, sets, setCount, count.
template <class TMonoFilter>
using THasDualMonoBufferProcess = THasDualMonoProcessOf<TMonoFilter,
    std::tuple<const float* const (&)[2], float* const (&)[2], int, const float* const*, int, int>>;

} // namespace DSP
} // namespace Audio
} // namespace Morvik
