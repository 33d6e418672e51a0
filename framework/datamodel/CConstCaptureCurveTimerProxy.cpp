/*
 * Moves curves and capture state from a factory to this object's own listeners in two steps. The
 * factory's events only mark m_dirty or m_pendingCaptured and wake the poll. OnTimer then
 * publishes the capture state and lets Update replace m_cached, so what readers get can lag behind
 * the factory until a tick.
 */
#include "framework/datamodel/CConstCaptureCurveTimerProxy.h"

#include "framework/math/TFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

// A factory that hands out no curve still leaves the proxy a curve to publish.
Math::IFunction* TakeCurve(IConstCaptureCurveFactory& factory)
{
    Math::IFunction* curve = factory.CreateFunction();
    // The proxy deletes whatever it caches, so the shared Identity instance must be cloned.
    return curve ? curve : Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance().Clone();
}

} // namespace

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(
    IConstCaptureCurveFactory& factory, System::ITimerProvider& timer)
    : m_dirty(false)
    , m_captured(false)
    , m_pendingCaptured(false)
    , m_cached(nullptr)
    , m_factory(&factory)
    , m_changedCommand(this, &CConstCaptureCurveTimerProxy::OnChanged)
    , m_timerCommand(this, &CConstCaptureCurveTimerProxy::OnTimer)
    , m_begunCommand(this, &CConstCaptureCurveTimerProxy::OnBegun)
    , m_endedCommand(this, &CConstCaptureCurveTimerProxy::OnEnded)
    , m_running(true)
    , m_poll(&timer, &m_timerCommand, 50, System::CPollingTimer::kWoken)
{
    m_factory->GetBeginCaptureEvent().AddListener(&m_begunCommand);
    m_factory->GetEndCaptureEvent().AddListener(&m_endedCommand);
    // Listening starts before the first copy below: a change announced in between sets m_dirty and
    // is copied again on a tick instead of being missed.
    m_factory->GetChangedEvents().AddListener(&m_changedCommand);
    m_poll.Start();
    m_cached = TakeCurve(*m_factory);
    m_captured = m_pendingCaptured = m_factory->IsCapturing();
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy()
{
    // The listeners go first because they wake m_poll; the poll stops before the curve that a tick
    // could replace is deleted.
    m_factory->GetBeginCaptureEvent().RemoveListener(&m_begunCommand);
    m_factory->GetEndCaptureEvent().RemoveListener(&m_endedCommand);
    m_factory->GetChangedEvents().RemoveListener(&m_changedCommand);
    m_poll.Stop();
    delete m_cached;
}

Core::IEventProvider& CConstCaptureCurveTimerProxy::GetValueChangedEvents()
{
    return m_valueChanged;
}

const Math::IFunction& CConstCaptureCurveTimerProxy::GetValue() const
{
    return *m_cached;
}

const IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() const
{
    // m_factory points to a non-const factory even in a const method; the cast selects the const
    // overload.
    return static_cast<const IConstCaptureCurveFactory*>(m_factory)->GetInfo();
}

IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo()
{
    return m_factory->GetInfo();
}

Core::IEventProvider& CConstCaptureCurveTimerProxy::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstCaptureCurveTimerProxy::GetEndCaptureEvent()
{
    return m_captureEnded;
}

void CConstCaptureCurveTimerProxy::SetRefreshTime(int32_t milliseconds)
{
    m_poll.SetRefreshTime(milliseconds);
}

int32_t CConstCaptureCurveTimerProxy::GetRefreshTime() const
{
    return m_poll.GetRefreshTime();
}

bool CConstCaptureCurveTimerProxy::IsCapturing() const
{
    return m_captured;
}

void CConstCaptureCurveTimerProxy::Update()
{
    if (!m_dirty)
        return;
    // Cleared before the copy, so a change announced while the factory is copying marks the proxy
    // again; clearing afterwards would lose it.
    m_dirty = false;
    // References obtained from GetValue end here, so listeners must fetch the curve anew.
    delete m_cached;
    m_cached = TakeCurve(*m_factory);
    m_valueChanged.Notify();
}

void CConstCaptureCurveTimerProxy::OnTimer()
{
    if (!m_running) {
        // The pending flags stay set during a pause, which lets the first tick after it publish
        // them.
        m_poll.Polled(false);
        return;
    }
    const bool old = m_captured;
    m_captured = m_pendingCaptured;
    m_poll.Polled(old != m_captured || m_dirty);
    if (old == m_captured) {
        Update();
    } else if (m_captured) {
        // Listeners hear of the begin before the curve that came with it.
        m_captureBegun.Notify();
        Update();
        if (!m_captured)
            m_captureEnded.Notify();
    } else {
        // The last curve goes out before the end, so it still belongs to the gesture.
        Update();
        if (!m_captured)
            m_captureEnded.Notify();
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
