#pragma once
// NSNotificationCenter and NSNotification: observers by name and object.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Posts the named notification about object to the default center.
void Post(const char* name, id object);

// The registrations the default center's posts have looked at so far: a post looks only at those of
// its object and of any object.
size_t ObserversWeighed();

// Registers NSNotification and NSNotificationCenter.
void RegisterNotificationCenter();

} // namespace Detail
} // namespace Kit
} // namespace Platform
