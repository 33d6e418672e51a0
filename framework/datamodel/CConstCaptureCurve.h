#pragma once

#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An observable curve with its description and capture state, read-only
// through this class (CCaptureCurve adds the setters). It never holds a null
// curve.
class CConstCaptureCurve : public virtual TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
    // Holds function (deleted by the capture when owned is 1); a null function
    // is replaced by an owned copy of the identity. Empty name and comment.
    explicit CConstCaptureCurve(const Math::IFunction* function = nullptr, int owned = 0);
    // Drops the listeners without telling them, deletes an owned curve.
    ~CConstCaptureCurve() override;

    CConstCaptureCurve(const CConstCaptureCurve&) = delete;
    CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;

    // The event notified after the curve was replaced.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The held curve, valid until the next SetValue or the capture's end.
    const Math::IFunction& GetValue() const override;
    // The description.
    const IConstCurveInfo& GetInfo() const override;
    // The description, the same object.
    IConstCurveInfo& GetInfo() override;
    // The event notified when an edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when an edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit is running.
    bool IsCapturing() const override;

    // The description itself, for the creator to name the curve and set its axes.
    CCurveInfo& GetCurveInfo() { return m_info; }

protected:
    CCurveInfo m_info;
    Core::TOwnershipWithClone<const Math::IFunction> m_function;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    bool m_captured;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
