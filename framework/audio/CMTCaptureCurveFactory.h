#pragma once

#include "framework/audio/CFunctionContainer.h"
#include "framework/datamodel/ICaptureCurveFactory.h"
#include "framework/foundation/core/ILock.h"
#include "framework/foundation/system/CMTEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The hand-over point of one filter curve: the audio thread stores copies of
// new curves, readers on other threads take copies, both under the owner's
// lock (the plug-in core's output lock) once one is set.
class CMTCaptureCurveFactory : public virtual DataModel::Objects::ICaptureCurveFactory, public virtual Core::ILock
{
public:
    // No curve, no owner lock, no info, not captured.
    CMTCaptureCurveFactory();
    // Deletes the curve; the info and the lock are not owned.
    ~CMTCaptureCurveFactory() override;

    CMTCaptureCurveFactory(const CMTCaptureCurveFactory&) = delete;
    // Takes the other's info, a copy of its curve and its owner lock; events,
    // listeners and the captured flag stay.
    CMTCaptureCurveFactory& operator=(const CMTCaptureCurveFactory& other);

    // The curve's description (an empty one until the info is set).
    const DataModel::Objects::IConstCurveInfo& GetInfo() const override;
    // The curve's description (an empty one until the info is set).
    DataModel::Objects::IConstCurveInfo& GetInfo() override;
    // Under the lock, a new copy of the stored curve for the caller (of the
    // info's default curve while none is stored).
    Math::IFunction* CreateFunction() override;
    // The event notified when a new curve is stored.
    Core::IEventProvider& GetChangedEvents() override;
    // Locks the owner's lock, when one is set.
    void Lock() override;
    // Unlocks the owner's lock, when one is set.
    void Unlock() override;
    // Stores a copy of curve under the lock, then notifies the changed event.
    void SetValue(const Math::IFunction& curve) override;
    // Begins an edit: sets the flag and notifies, unless already captured.
    void BeginCapture() override;
    // Ends an edit: clears the flag and notifies, unless not captured.
    void EndCapture() override;
    // Whether an edit is running.
    bool IsCapturing() const override;
    // The event notified when an edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when an edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;

    // Stores a copy of curve without locking or notifying (the caller holds the lock).
    void SetFunction(const Math::IFunction& curve);
    // Notifies the changed event.
    void NotifyChanged();
    // Sets the description of the curve (not owned; null for none).
    void SetInfo(DataModel::Objects::IConstCurveInfo* info);
    // Sets the lock of the owner (not owned; null for none).
    void SetOwnerLock(Core::ILock* lock);

private:
    CFunctionContainer m_function;
    Core::ILock* m_ownerLock;
    DataModel::Objects::IConstCurveInfo* m_info;
    System::CMTEventProvider m_changed;
    System::CMTEventProvider m_captureBegun;
    System::CMTEventProvider m_captureEnded;
    bool m_captured;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
