#pragma once

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An observable float parameter with its own description: values are kept
// within the description's range, NaN is ignored, and an interactive edit is
// marked by capture events.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    // Continuous, range 0 to 0, default 0, no texts; value 0, not captured.
    CCaptureParam();
    // Drops the listeners without telling them.
    ~CCaptureParam() override;

    CCaptureParam(const CCaptureParam&) = delete;
    CCaptureParam& operator=(const CCaptureParam&) = delete;

    // The event notified after each change of the stored value.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The stored value.
    float GetValue() const override;
    // The description.
    const IConstParamInfo& GetInfo() const override;
    // The description, the same object.
    IConstParamInfo& GetInfo() override;
    // Stores value clamped into the description's range and notifies the
    // value-changed event, then the any-change event. Does nothing when value
    // equals the stored value or either is NaN.
    void SetValue(float value) override;
    // Begins an edit: sets the flag and notifies, unless already captured.
    void BeginCapture() override;
    // Ends an edit: clears the flag and notifies, unless not captured.
    void EndCapture() override;
    // The event notified when an edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The event notified when an edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit is running.
    bool IsCapturing() const override;

    // The event notified after the value-changed event on every stored change.
    Core::IEventProvider& GetAnyChangeEvents() { return m_anyChange; }
    // The description itself, for the creator to configure; changing the
    // range does not re-clamp the stored value (the next SetValue does).
    CParamInfo& GetParamInfo() { return m_info; }

private:
    CParamInfo m_info;
    float m_value;
    bool m_captured;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::CEventProvider m_anyChange;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
