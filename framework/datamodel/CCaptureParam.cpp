/*
 * Holds a plain float with its info and tells listeners about changes of the value and about the
 * start and end of an edit. Setting a value does not depend on the capture flag.
 */
#include "framework/datamodel/CCaptureParam.h"

#include "framework/datamodel/ParamValueMapping.h"
#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureParam::CCaptureParam() : m_info(2, 0.0f, 0.0f, 0.0f), m_value(0.0f), m_captured(false)
{
}

CCaptureParam::~CCaptureParam() = default;

Core::IEventProvider& CCaptureParam::GetValueChangedEvents()
{
    return m_valueChanged;
}

float CCaptureParam::GetValue() const
{
    return m_value;
}

const IConstParamInfo& CCaptureParam::GetInfo() const
{
    return m_info;
}

IConstParamInfo& CCaptureParam::GetInfo()
{
    return m_info;
}

void CCaptureParam::SetValue(float value)
{
    // Neither less nor greater: equal, or a NaN on either side.
    if (!(value < m_value || value > m_value))
        return;
    // The value is stored before either event goes out, so a listener that calls GetValue already
    // reads the clamped result.
    m_value = ClampToParamRange(value, m_info);
    m_valueChanged.Notify();
    m_anyChange.Notify();
}

void CCaptureParam::BeginCapture()
{
    // The flag does not count nesting: after two begins, a single end finishes the edit.
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CCaptureParam::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

Core::IEventProvider& CCaptureParam::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCaptureParam::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCaptureParam::IsCapturing() const
{
    return m_captured;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
