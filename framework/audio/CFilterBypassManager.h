#pragma once

#include "framework/audio/CFilterBypassManagerBase.h"
#include "framework/foundation/core/THolder.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The bypass manager with its own temporary streams, which live on between
// blocks and only grow.
class CFilterBypassManager : public Core::THolder<CFilterBypassManagerBase::TemporaryStreams, 0>,
                             public CFilterBypassManagerBase
{
public:
    // Active, gain 0, increment 0, no temporary stream yet.
    CFilterBypassManager();
    // Destroys the temporary streams.
    ~CFilterBypassManager() override;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
