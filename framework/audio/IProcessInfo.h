#pragma once

#include "framework/audio/IInputInfo.h"
#include "framework/audio/IOutputInfo.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The channel layout of a filter: one info per input and per output channel.
class IProcessInfo
{
public:
    // The input channels.
    virtual const Containers::TIVector<IInputInfo>& GetInputInfos() const = 0;
    // The output channels.
    virtual const Containers::TIVector<IOutputInfo>& GetOutputInfos() const = 0;
    // Destroys the info.
    virtual ~IProcessInfo() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
