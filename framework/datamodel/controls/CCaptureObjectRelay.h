#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/IUpdate.h"
#include "framework/foundation/core/IValueChangedEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// What a viewer hears of the capture object it follows: value changes run
// its update, capture begun and ended are re-fired as its own events.
class CCaptureObjectRelay
{
public:
    // Runs update's Update on value changes; attached to nothing yet.
    explicit CCaptureObjectRelay(Core::IUpdate& update);
    // Detaches.
    ~CCaptureObjectRelay();
    CCaptureObjectRelay(const CCaptureObjectRelay&) = delete;
    CCaptureObjectRelay& operator=(const CCaptureObjectRelay&) = delete;

    // Listens to object (which must outlive the attachment), leaving the previous one.
    void Attach(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture);
    // Stops listening.
    void Detach();
    // The relayed capture events.
    Core::IEventProvider& GetBeginCaptureEvent() { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() { return m_captureEnded; }

private:
    void OnValueChanged() { m_update.Update(); }
    void OnCaptureBegun() { m_captureBegun.Notify(); }
    void OnCaptureEnded() { m_captureEnded.Notify(); }

    Core::IUpdate& m_update;
    Core::IValueChangedEventProvider* m_value = nullptr;
    Core::IConstCapture* m_capture = nullptr;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::TCommand<CCaptureObjectRelay> m_valueListener;
    Core::TCommand<CCaptureObjectRelay> m_beginListener;
    Core::TCommand<CCaptureObjectRelay> m_endListener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
