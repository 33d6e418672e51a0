#pragma once

#include "framework/audio/CParamsValues.h"
#include "framework/foundation/core/CDirty.h"
#include "framework/math/CConstantFunction.h"
#include "testsupport/audio/CTestFilter.h"

#include <cstdint>

namespace AudioTestSupport {

// The test filter with one output parameter and one curve, both "Elapsed": the seconds it has processed, modulo one
// (the curve is that constant). Every publication of the outputs a block or more apart carries a new value and a
// new curve, so the roads that hand outputs to the host and curves to the editor are taken. The curve is changed in
// place: bringing it up to date allocates nothing.
class CClockTestFilter : public CTestFilter
{
public:
    CClockTestFilter();
    CClockTestFilter(const CClockTestFilter& other) = default;

    IFilter* Clone() const override;
    // Copies as the test filter does, and counts the frames.
    void Process(const ConstStreams& inputs, Streams& outputs, int n,
        const Morvik::Audio::DSP::IParamsVariations* variations) override;
    // "Elapsed" from the frames counted.
    void UpdateOutputParams() override;
    const Values& GetOutputParamsValues() const override { return m_outputs; }
    // The curve "Elapsed" from the frames counted, flagged when it changes.
    void UpdateCurves() override;
    const Curves& GetCurvesValues() const override { return m_curve; }
    Morvik::Containers::TIVector<Morvik::Core::IDirty>& GetDirtyFlags() override { return m_curveFlag; }

    // A filter initialised at 44.1 kHz with its parameters reset.
    static CClockTestFilter* MakeInitialised();

private:
    // The seconds processed, modulo one.
    float Elapsed() const;

    // One curve held in place.
    struct SCurve : Curves
    {
        int GetCount() const override { return 1; }
        const Morvik::Math::IFunction& GetAt(int) const override { return function; }
        Morvik::Math::CConstantFunction function;
    };
    // Its flag.
    struct SCurveFlag : Morvik::Containers::TIVector<Morvik::Core::IDirty>
    {
        int GetCount() const override { return 1; }
        const Morvik::Core::IDirty& GetAt(int) const override { return flag; }
        Morvik::Core::IDirty& GetAt(int) override { return flag; }
        Morvik::Core::CDirty flag;
    };

    int64_t m_frames = 0;
    Morvik::Audio::DSP::CParamsValues m_outputs{1};
    SCurve m_curve;
    SCurveFlag m_curveFlag;
};

} // namespace AudioTestSupport
