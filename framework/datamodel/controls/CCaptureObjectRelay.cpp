/*
 * Hooks three listeners onto one followed object and takes them off again, so that its value
 * changes and capture events reach whoever owns the relay. Attach goes through Detach first, and
 * both pointers are set and cleared together, which lets a null m_value stand for being attached
 * to nothing.
 */
#include "framework/datamodel/controls/CCaptureObjectRelay.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

CCaptureObjectRelay::CCaptureObjectRelay(Core::IUpdate& update)
    : m_update(update)
    , m_valueListener(this, &CCaptureObjectRelay::OnValueChanged)
    , m_beginListener(this, &CCaptureObjectRelay::OnCaptureBegun)
    , m_endListener(this, &CCaptureObjectRelay::OnCaptureEnded)
{
}

CCaptureObjectRelay::~CCaptureObjectRelay()
{
    Detach();
}

void CCaptureObjectRelay::Attach(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture)
{
    Detach();
    m_value = &value;
    m_capture = &capture;
    m_value->GetValueChangedEvents().AddListener(&m_valueListener);
    m_capture->GetBeginCaptureEvent().AddListener(&m_beginListener);
    m_capture->GetEndCaptureEvent().AddListener(&m_endListener);
}

void CCaptureObjectRelay::Detach()
{
    // Makes a repeated Detach, or the one inside a first Attach, do nothing.
    if (m_value == nullptr)
        return;
    m_value->GetValueChangedEvents().RemoveListener(&m_valueListener);
    m_capture->GetBeginCaptureEvent().RemoveListener(&m_beginListener);
    m_capture->GetEndCaptureEvent().RemoveListener(&m_endListener);
    m_value = nullptr;
    m_capture = nullptr;
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
