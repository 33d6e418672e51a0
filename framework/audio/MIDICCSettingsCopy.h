#pragma once

#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

class IMIDICCSetting;

// For every index below the smaller count, the destination's setting takes the
// source's channel, enabled flag, number, curve, maximum and minimum, in this
// order, each through its own setter (so its events fire on changes). Neither
// collection is resized.
void CopyMIDICCSettings(
    const Containers::TIConstVector<IMIDICCSetting>& source, Containers::TIVector<IMIDICCSetting>& destination);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
