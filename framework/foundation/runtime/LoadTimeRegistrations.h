#pragma once

#include "framework/foundation/runtime/CLoadTimeInitializer.h"

namespace Morvik {
namespace Runtime {

// One registration that the load-time units make: class classId handed out as
// interfaceId (the class's own identifier when it is registered as itself).
struct SLoadTimeRegistration
{
    ELoadTimeUnit unit; // the unit that makes it
    const char* className; // the class, for messages
    const char* classId; // its class identifier
    const char* interfaceId; // the identifier it is handed out under
};

// Number of registrations the load-time units make together.
const int kLoadTimeRegistrationCount = 130;

// Every registration of the load-time units, in the order they are made: by
// unit, and within a unit class by class, each class first as itself and then
// under its interface. No pair appears twice. Constant-initialised.
extern const SLoadTimeRegistration kLoadTimeRegistrations[kLoadTimeRegistrationCount];

} // namespace Runtime
} // namespace Morvik
