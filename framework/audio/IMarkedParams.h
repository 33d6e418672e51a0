#pragma once

#include "framework/datamodel/IConstParamInfo.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The input parameters a render sets (the MIDI control changes mapped to them). The render thread never allocates,
// locks, waits or calls the system: a value set here is only stored and marked, and the parameter's own thread tells
// the host and the listeners of it later.
class IMarkedParams
{
public:
    virtual ~IMarkedParams() = default;

    // Number of parameters.
    virtual int GetCount() const = 0;
    // The info of parameter index.
    virtual const DataModel::Objects::IConstParamInfo& GetInfo(int index) const = 0;
    // Stores value in parameter index and marks it.
    virtual void MarkValue(int index, float value) = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
