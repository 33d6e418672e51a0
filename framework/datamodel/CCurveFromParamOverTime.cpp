/*
 * Feeds a parameter's value into the sample history that the recorder base keeps. SetSource links
 * the curve's default and y axis to the parameter, and AddSample appends one reading.
 */
#include "framework/datamodel/CCurveFromParamOverTime.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(Param* source, System::ITimerProvider& timer)
    : TRecorderOverTime(timer, 50)
{
    SetSource(source);
    // 10000 ms at one sample per 50 ms spans 200 sampling steps.
    SetDuration(10000);
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
}

void CCurveFromParamOverTime::Disconnect()
{
    m_source = nullptr;
    m_history.SetDefaultValue(0.0f);
}

void CCurveFromParamOverTime::SetSource(Param* source)
{
    if (!source) {
        Disconnect();
        return;
    }
    m_source = source;
    m_history.SetDefaultValue(source->GetInfo().GetDefault());
    m_info.SetYInfo(source->GetInfo());
}

void CCurveFromParamOverTime::AddSample(float seconds)
{
    // Needs a connected source, as m_source is null after Disconnect.
    m_history.AddValue(seconds, m_source->GetValue());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
