#pragma once

#include "framework/datamodel/CCapturedInputs.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a curve evaluated at another
// parameter's value; its info is the curve's y axis.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> Curve;
    typedef TIConstCaptureObject<float, IConstParamInfo> Param;

    // Attaches to the curve and the abscissa (either may be null).
    CCaptureCurveValueParam(Curve* curve = nullptr, Param* x = nullptr);
    // Detaches from both.
    ~CCaptureCurveValueParam() override;

    CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
    CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;

    // Detaches from both inputs.
    void Disconnect() override;
    // The copy of the curve's y-axis info.
    const IConstParamInfo& GetInfo() const override;
    // The copy of the curve's y-axis info.
    IConstParamInfo& GetInfo() override;
    // The curve at x; without a curve or an abscissa, the info's default.
    float GetValue() const override;
    // The curve's evaluation and the read of x.
    double GetReadCost() const override;
    // Notified on every change of the curve or of x.
    Core::IEventProvider& GetValueChangedEvents() override;
    // Notified when the first input's edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Notified when the last input's edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an input is being edited.
    bool IsCapturing() const override;

    // Rebinds the curve (null detaches); copies its y-axis info. Notifies nothing.
    void SetCurve(Curve* curve);
    // Rebinds the abscissa (null detaches). Notifies nothing.
    void SetXParam(Param* x);

private:
    void OnValueChanged() { m_valueChanged.Notify(); }
    void OnCurveInfoChanged();

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Curve* m_curve;
    Param* m_x;
    CParamInfo m_info;
    Core::TCommand<CCaptureCurveValueParam> m_valueCommand;
    Core::TCommand<CCaptureCurveValueParam> m_infoCommand;
    CCapturedInputs m_inputs;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
