#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/audio/IParamsVariations.h"

#include <type_traits>
#include <utility>

namespace Morvik {
namespace Audio {
namespace DSP {

// True when a mono filter can render both channels of a dual-mono pair in one
// pass: left.ProcessDualMono(right, inputs, outputs, n, variations), false
// when it declines (then each channel is processed on its own).
template <class TMonoFilter, class = void>
struct THasDualMonoProcess : std::false_type
{
};
template <class TMonoFilter>
struct THasDualMonoProcess<TMonoFilter,
    std::void_t<decltype(std::declval<TMonoFilter&>().ProcessDualMono(std::declval<TMonoFilter&>(),
        std::declval<const IAudioStream* const (&)[2]>(), std::declval<IAudioStream* const (&)[2]>(), 0,
        std::declval<const IParamsVariations*>()))>> : std::true_type
{
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
