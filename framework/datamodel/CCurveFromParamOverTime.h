#pragma once

#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TRecorderOverTime.h"
#include "framework/math/CSweptValues.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The recent history of a parameter as a read-only curve: x is the time in
// seconds relative to the newest sample (negative into the past), y the
// parameter's value. Samples are taken on the given timer.
class CCurveFromParamOverTime : public TRecorderOverTime<Math::IFunction, IConstCurveInfo, CCurveInfo,
                                    Math::CSweptValues, TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Param;

    // Samples source every 50 ms on timer and keeps 10 s; a null source
    // leaves the recorder disconnected until SetSource.
    CCurveFromParamOverTime(Param* source, System::ITimerProvider& timer);
    // Stops sampling.
    ~CCurveFromParamOverTime() override;

    // Drops the source; the recorded samples stay, the default becomes 0.
    void Disconnect() override;

    // Samples source from now on (null disconnects); its default and info
    // become the curve's default and y axis.
    void SetSource(Param* source);
    // The length of the history in milliseconds; sets the x axis to -d..0 s.
    void SetDuration(int32_t milliseconds) { ApplyDuration(milliseconds); }
    // The curve info itself, for the creator to name.
    CCurveInfo& GetCurveInfo() { return m_info; }

private:
    void AddSample(float seconds) override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
