/*
 * Passes edit gestures and values straight on to the parameter and notifies its own listeners in
 * the same call. Flags inherited from the base keep one change from being published twice.
 */
#include "framework/datamodel/CCaptureParamTimerProxy.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(WritableParam& param, System::ITimerProvider& timer)
    : CConstCaptureParamTimerProxy(param, timer), m_writable(&param)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy() = default;

void CCaptureParamTimerProxy::BeginCapture()
{
    // The old state is read first: a repeated begin still reaches the parameter but is not
    // notified again.
    const bool was = m_published;
    m_published = true;
    m_writable->BeginCapture();
    if (!was)
        m_captureBegun.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
    const bool was = m_published;
    m_published = false;
    m_writable->EndCapture();
    if (was)
        m_captureEnded.Notify();
}

void CCaptureParamTimerProxy::SetValue(float value)
{
    const float before = m_writable->GetValue();
    const bool wasPending = m_pending;
    m_writable->SetValue(value);
    // Cleared before notifying, since this notification also covers the pending change.
    m_pending = false;
    if (value < before || value > before || wasPending)
        m_valueChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
