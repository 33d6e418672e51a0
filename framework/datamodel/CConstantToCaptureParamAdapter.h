#pragma once

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IConstant.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Presents a math constant as a read-only parameter. Its info only describes
// the value (it is never clamped); the events are notified by derived classes.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
    // Holds constant with its ownership; without one, an owned constant 0.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = false);
    // Deletes the constant when owned.
    ~CConstantToCaptureParamAdapter() override;

    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;

    // The value-changed event.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The constant's value, evaluated now.
    float GetValue() const override;
    // The adapter's own info.
    const IConstParamInfo& GetInfo() const override;
    // The adapter's own info.
    IConstParamInfo& GetInfo() override;
    // The capture-begun event.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The capture-ended event.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // False unless a derived class sets it.
    bool IsCapturing() const override;
    // What the constant's evaluation costs.
    double GetReadCost() const override;

    // The info itself, for the owner to configure.
    CParamInfo& GetParamInfo() { return m_info; }

protected:
    CParamInfo m_info;
    Core::TOwnershipWithClone<const Math::IConstant> m_constant;
    bool m_captured;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::CEventProvider m_spare;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
