#include "framework/math/CFunctionsCombination.h"
#include "framework/math/CFunctionsComposition.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/CSweptValues.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"

#include <benchmark/benchmark.h>

using namespace Morvik::Math;

namespace {

// sin(x) * x + x^2, the shape of a compiled skin formula.
void FormulaTree(benchmark::State& state)
{
    CFunctionsComposition sine(2, true);
    sine.SetAt(0, TFunction<&FunctionsLibrary::Identity>::Instance().Clone());
    sine.SetAt(1, TFunction<&FunctionsLibrary::Sin>::Instance().Clone());
    CFunctionsCombination product(sine.Clone(), TFunction<&FunctionsLibrary::Identity>::Instance().Clone(),
        TBinaryFunction<&FunctionsLibrary::Product>::Instance().Clone(), 1);
    CFunctionsCombination formula(product.Clone(), TFunction<&FunctionsLibrary::Square>::Instance().Clone(),
        TBinaryFunction<&FunctionsLibrary::Sum>::Instance().Clone(), 1);
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula.Evaluate(x));
        x += 0.001f;
    }
}
BENCHMARK(FormulaTree);

// Evaluating a full history of steady points over its whole duration.
void SweptValuesAcrossTheHistory(benchmark::State& state)
{
    CSweptValues values;
    values.SetHistorySize(200);
    for (int i = 0; i < 1000; ++i)
        values.AddValue(0.05f * static_cast<float>(i), static_cast<float>(i % 17));
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.Evaluate(x));
        x = x < -10.0f ? 0.0f : x - 0.01f;
    }
}
BENCHMARK(SweptValuesAcrossTheHistory);

// A sample of a surface recorded over a recorded curve of range(0) points gaining one point a sample: its
// cost should not follow the curve's ring.
void SweptCurvesRecordingARecordedCurve(benchmark::State& state)
{
    CSweptValues curve;
    curve.SetHistorySize(static_cast<uint32_t>(state.range(0)));
    float now = 0.0f;
    for (int64_t i = 0; i < state.range(0); ++i)
        curve.AddValue(now += 0.001f, static_cast<float>(i % 17));
    CSweptCurvesFunction surface;
    surface.SetHistorySize(128);
    float time = 0.0f;
    for (auto _ : state) {
        now += 0.001f;
        curve.AddValue(now, now);
        benchmark::DoNotOptimize(surface.AddCurve(time += 0.1f, curve));
    }
}
BENCHMARK(SweptCurvesRecordingARecordedCurve)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

} // namespace
