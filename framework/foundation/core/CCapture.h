#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/ICapture.h"
#include "framework/foundation/core/TLazyEvent.h"

namespace Morvik {
namespace Core {

// The capture state of a value: repeated begins or ends are ignored, so
// nested gestures produce no extra events.
class CCapture : public virtual ICapture
{
public:
    // Not capturing; no listeners.
    CCapture();

    // The event notified when an edit begins.
    IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when an edit ends.
    IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit is running.
    bool IsCapturing() const override;
    // Starts capturing and notifies the begin event, unless already capturing.
    void BeginCapture() override;
    // Stops capturing and notifies the end event, unless not capturing.
    void EndCapture() override;

private:
    TLazyEvent<CEventProvider> m_begin;
    TLazyEvent<CEventProvider> m_end;
    bool m_capturing;
};

} // namespace Core
} // namespace Morvik
