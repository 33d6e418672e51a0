#pragma once

#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Sets a capture's flag to capturing and notifies event, but only when the
// flag changes: a second begin (or end) in a row tells nobody.
inline void ChangeCaptureFlag(bool& flag, bool capturing, Core::CEventProvider& event)
{
    if (flag == capturing)
        return;
    flag = capturing;
    event.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
