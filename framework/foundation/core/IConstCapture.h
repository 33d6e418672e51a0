#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Core {

// A value observed while an interactive edit of it runs.
class IConstCapture
{
public:
    // The event notified when an edit begins.
    virtual IEventProvider& GetBeginCaptureEvent() = 0;
    // The event notified when an edit ends.
    virtual IEventProvider& GetEndCaptureEvent() = 0;
    // Whether an edit is running.
    virtual bool IsCapturing() const = 0;
    // Destroys the object.
    virtual ~IConstCapture() { }
};

} // namespace Core
} // namespace Morvik
