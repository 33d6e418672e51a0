#pragma once

#include "framework/foundation/core/IDisconnect.h"

namespace Morvik {
namespace Core {
class IEventProvider;
} // namespace Core
namespace DataModel {

// Which couplings pass a value on once a restored state's links resumed: each end is named by its value's change
// event.
class IPassOnFilter
{
public:
    virtual ~IPassOnFilter() { }
    // Whether what couples from into into passes the value of from on.
    virtual bool PassesOn(const Core::IEventProvider& from, const Core::IEventProvider& into) const = 0;
};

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
    // Once resumed: passes on, as resuming passes it, what it couples into an end from the other where filter says
    // so. Passes nothing by default (what combines many sources, what glides a value it stands in front of).
    virtual void PassOnWhere(const IPassOnFilter&) { }
};

} // namespace DataModel
} // namespace Morvik
