/*
 * Lets code that expects a parameter read a math constant. Value and read cost are forwarded to
 * the held constant on each call, while the info is a separate object that the constant does not
 * fill.
 */
#include "framework/datamodel/CConstantToCaptureParamAdapter.h"

#include "framework/math/CConstant.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_info(2, 0.0f, 0.0f, 0.0f), m_constant(constant, owned ? 1 : 0), m_captured(false)
{
    // Covers null for either value of owned, so GetValue and GetReadCost can use the constant
    // unchecked.
    if (!constant)
        m_constant.Set(new Math::CConstant(0.0f), 1);
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

Core::IEventProvider& CConstantToCaptureParamAdapter::GetValueChangedEvents()
{
    return m_valueChanged;
}

float CConstantToCaptureParamAdapter::GetValue() const
{
    // Nothing is cached or compared with m_info: a constant of 3 reads as 3 even while the info's
    // range is still 0 to 0.
    return m_constant.Get()->GetValue();
}

const IConstParamInfo& CConstantToCaptureParamAdapter::GetInfo() const
{
    return m_info;
}

IConstParamInfo& CConstantToCaptureParamAdapter::GetInfo()
{
    return m_info;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CConstantToCaptureParamAdapter::IsCapturing() const
{
    return m_captured;
}

double CConstantToCaptureParamAdapter::GetReadCost() const
{
    return m_constant.Get()->GetEvaluationCost();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
