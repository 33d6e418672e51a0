/*
 * Times two ways of turning a parameter's value into text, a formatter called directly and a
 * viewer read after each change of its parameter, both counted per value.
 */
#include "framework/datamodel/CParamValueToText.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/datamodel/CCaptureParam.h"

#include <benchmark/benchmark.h>

using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::CParamValueToText;

namespace {

// 1,000 values formatted with prefixes and significant digits.
void BM_ValueToText1000(benchmark::State& state)
{
    CParamValueToText formatter("%.2f", true, "Gain: {value} dB");
    formatter.SetSignificantDigits(3);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            char* text = nullptr;
            // Inputs run from -2000 to 35462.5 in steps of 37.5, so signs and magnitudes vary
            // within a pass.
            formatter.ValueToText(static_cast<float>(i) * 37.5f - 2000.0f, &text);
            benchmark::DoNotOptimize(text);
            // The caller owns the array; freeing it is part of the measured time.
            delete[] text;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ValueToText1000);

// 1,000 value changes seen through a parameter text viewer ("{text_value} {unit}").
void BM_ParamTextViewer1000(benchmark::State& state)
{
    CCaptureParam param;
    param.GetParamInfo().SetMax(1000.0f);
    param.GetParamInfo().SetUnit("ms");
    Morvik::DataModel::Controls::CParamTextViewer viewer(param);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Values run from 0.25 to 999.25, below the maximum of 1000, and neighbours always
            // differ.
            param.SetValue(static_cast<float>(i) + 0.25f);
            benchmark::DoNotOptimize(viewer.GetValue());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParamTextViewer1000);

} // namespace
