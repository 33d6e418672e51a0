#pragma once
// NSResponder: the default answers of every responder (events unhandled).
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSResponder.
void RegisterResponder();

} // namespace Detail
} // namespace Kit
} // namespace Platform
