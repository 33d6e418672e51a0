#pragma once

#include "framework/datamodel/CCapturedInputs.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/IConstSurfaceInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/math/IBinaryFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a surface evaluated at the values of
// two parameters; its info is the surface's z axis.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    typedef TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo> Surface;
    typedef TIConstCaptureObject<float, IConstParamInfo> Param;

    // Attaches to the surface and both coordinates (each may be null).
    CCaptureSurfaceValueParam(Surface* surface = nullptr, Param* x = nullptr, Param* y = nullptr);
    // Detaches from all three.
    ~CCaptureSurfaceValueParam() override;

    CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
    CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;

    // Detaches from all three inputs.
    void Disconnect() override;
    // The copy of the surface's z-axis info.
    const IConstParamInfo& GetInfo() const override;
    // The copy of the surface's z-axis info.
    IConstParamInfo& GetInfo() override;
    // The surface at (x, y); with an input missing, the info's default.
    float GetValue() const override;
    // The surface's evaluation and the reads of x and y.
    double GetReadCost() const override;
    // Notified on every change of an input.
    Core::IEventProvider& GetValueChangedEvents() override;
    // Notified when the first input's edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Notified when the last input's edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an input is being edited.
    bool IsCapturing() const override;

    // Rebinds the surface (null detaches); copies its z-axis info. Notifies nothing.
    void SetSurface(Surface* surface);
    // Rebinds the x coordinate. Notifies nothing.
    void SetXParam(Param* x);
    // Rebinds the y coordinate. Notifies nothing.
    void SetYParam(Param* y);

private:
    void OnValueChanged() { m_valueChanged.Notify(); }
    void OnSurfaceInfoChanged();
    void Rebind(Param*& slot, Param* param, int input, Core::ICommand& forwarder);

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Surface* m_surface;
    Param* m_x;
    Param* m_y;
    CParamInfo m_info;
    Core::TCommand<CCaptureSurfaceValueParam> m_valueForwarder;
    // One forwarder per coordinate, so that x and y may be the same parameter.
    Core::TCommand<CCaptureSurfaceValueParam> m_xForwarder;
    Core::TCommand<CCaptureSurfaceValueParam> m_yForwarder;
    Core::TCommand<CCaptureSurfaceValueParam> m_infoUpdater;
    CCapturedInputs m_inputs;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
