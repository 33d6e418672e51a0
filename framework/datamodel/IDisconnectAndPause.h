#pragma once

#include "framework/foundation/core/IDisconnect.h"

namespace Morvik {
namespace DataModel {

// An object that can be detached from what it couples, or paused while
// keeping its connections.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    // Destroys the object.
    ~IDisconnectAndPause() override { }
    // True pauses, false resumes.
    virtual void Pause(bool paused) = 0;
    // Resumes without passing anything on: the values the coupled objects
    // were given while it was paused stand (a state being restored).
    virtual void ResumeAsRestored() = 0;
};

} // namespace DataModel
} // namespace Morvik
