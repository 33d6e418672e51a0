/*
 * Measures time by counting the frames passed to Process and turns the count into a fraction of a
 * second. UpdateOutputParams and UpdateCurves each derive their value from the count when called,
 * so neither depends on the other having run.
 */
#include "testsupport/audio/CClockTestFilter.h"

namespace AudioTestSupport {

CClockTestFilter::CClockTestFilter()
{
    CBaseCoreDSPFilter::ParamInfoList outputs;
    outputs.GetElements().Resize(1, true);
    outputs.GetElements()[0]
        = Morvik::DataModel::Objects::CParamInfo(2, 0.0f, 1.0f, 0.0f, "Elapsed", "s", "The seconds processed.");
    SetOutputParamInfos(outputs);
    CBaseCoreDSPFilter::CurveInfoList curves;
    curves.GetElements().Resize(1, true);
    curves.GetElements()[0] = Morvik::DataModel::Objects::CCurveInfo("Elapsed", "The seconds processed.");
    SetCurveInfos(curves);
}

Morvik::Audio::DSP::IFilter* CClockTestFilter::Clone() const
{
    return new CClockTestFilter(*this);
}

void CClockTestFilter::Process(
    const ConstStreams& inputs, Streams& outputs, int n, const Morvik::Audio::DSP::IParamsVariations* variations)
{
    CTestFilter::Process(inputs, outputs, n, variations);
    // Counted even when the base call returns early for lack of streams.
    m_frames += n;
}

float CClockTestFilter::Elapsed() const
{
    const double rate = GetSampleRate() > 0.0 ? GetSampleRate() : 44100.0;
    const int64_t second = int64_t(rate);
    // The remainder is taken on whole frames, so a long run loses no precision: 66150 frames at
    // 44100 Hz leave 22050, which is 0.5.
    return float(double(m_frames % second) / rate);
}

void CClockTestFilter::UpdateOutputParams()
{
    m_outputs.SetAt(0, Elapsed());
}

void CClockTestFilter::UpdateCurves()
{
    const float elapsed = Elapsed();
    // An unchanged value leaves the flag alone; otherwise the curve is set before it is flagged.
    if (m_curve.function.Evaluate(0.0f) == elapsed)
        return;
    m_curve.function.SetValue(elapsed);
    m_curveFlag.flag.SetDirty();
}

CClockTestFilter* CClockTestFilter::MakeInitialised()
{
    CClockTestFilter* filter = new CClockTestFilter();
    filter->Init(44100.0, nullptr, true);
    return filter;
}

} // namespace AudioTestSupport
