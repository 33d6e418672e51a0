#pragma once
// NSNotificationCenter and NSNotification: observers by name and object.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Posts the named notification about object to the default center.
void Post(const char* name, id object);

// Registers NSNotification and NSNotificationCenter.
void RegisterNotificationCenter();

} // namespace Detail
} // namespace Kit
} // namespace Platform
