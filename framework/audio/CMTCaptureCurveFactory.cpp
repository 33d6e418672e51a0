/*
 * Passes a curve between threads by copying it: SetValue clones it in and CreateFunction clones it
 * out, each under a CAutoLock on this object, which forwards to the owner's lock. A caller that
 * already holds that lock uses SetFunction and calls NotifyChanged separately. Without an owner
 * lock nothing is guarded, so SetOwnerLock belongs before the object is shared. The capture flag
 * has its own events and does not affect the stored curve.
 */
#include "framework/audio/CMTCaptureCurveFactory.h"

#include "framework/datamodel/CCurveInfo.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {

// The description of a factory that has not been given one.
DataModel::Objects::CCurveInfo& EmptyInfo()
{
    static DataModel::Objects::CCurveInfo info("", "");
    return info;
}

} // namespace

CMTCaptureCurveFactory::CMTCaptureCurveFactory() : m_ownerLock(nullptr), m_info(nullptr), m_captured(false)
{
}

CMTCaptureCurveFactory::~CMTCaptureCurveFactory() = default;

CMTCaptureCurveFactory& CMTCaptureCurveFactory::operator=(const CMTCaptureCurveFactory& other)
{
    if (this == &other)
        return *this;
    m_info = other.m_info;
    // The clone keeps the two factories from owning the same curve. No lock is taken here, so the
    // caller must keep other threads away from both.
    m_function.Set(other.m_function.Get() ? other.m_function.Get()->Clone() : nullptr);
    m_ownerLock = other.m_ownerLock;
    return *this;
}

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetInfo() const
{
    return m_info ? *m_info : EmptyInfo();
}

DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetInfo()
{
    return m_info ? *m_info : EmptyInfo();
}

Math::IFunction* CMTCaptureCurveFactory::CreateFunction()
{
    // Held until the clone is made, as SetValue could otherwise replace the curve during the copy.
    Core::CAutoLock lock(this);
    const Math::IFunction* function = m_function.Get();
    // A reader that comes before the first curve gets the curve's default.
    return function ? function->Clone() : GetInfo().GetDefaultCurve().Clone();
}

Core::IEventProvider& CMTCaptureCurveFactory::GetChangedEvents()
{
    return m_changed;
}

void CMTCaptureCurveFactory::Lock()
{
    // Unlock reads the pointer again, so it must not change while the lock is held.
    if (m_ownerLock)
        m_ownerLock->Lock();
}

void CMTCaptureCurveFactory::Unlock()
{
    if (m_ownerLock)
        m_ownerLock->Unlock();
}

void CMTCaptureCurveFactory::SetValue(const Math::IFunction& curve)
{
    {
        // The block releases the lock before the notification, so listeners do not run under it.
        Core::CAutoLock lock(this);
        SetFunction(curve);
    }
    m_changed.Notify();
}

void CMTCaptureCurveFactory::BeginCapture()
{
    // Begins are not counted: after two of them, one EndCapture ends the edit.
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CMTCaptureCurveFactory::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

bool CMTCaptureCurveFactory::IsCapturing() const
{
    return m_captured;
}

Core::IEventProvider& CMTCaptureCurveFactory::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CMTCaptureCurveFactory::GetEndCaptureEvent()
{
    return m_captureEnded;
}

void CMTCaptureCurveFactory::SetFunction(const Math::IFunction& curve)
{
    m_function.Set(curve.Clone());
}

void CMTCaptureCurveFactory::NotifyChanged()
{
    m_changed.Notify();
}

void CMTCaptureCurveFactory::SetInfo(DataModel::Objects::IConstCurveInfo* info)
{
    m_info = info;
}

void CMTCaptureCurveFactory::SetOwnerLock(Core::ILock* lock)
{
    m_ownerLock = lock;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
