#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/audio/ILegacyPresets.h"
#include "framework/audio/IOutputDataSync.h"
#include "framework/audio/IParamsVariations.h"
#include "framework/audio/IProcessInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/foundation/containers/TIConstValueVector.h"
#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/IDirty.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// An audio effect: it describes itself, is initialised for a sample rate,
// takes parameter values and renders blocks of streams, optionally with
// per-sample parameter ramps.
class IFilter
{
public:
    // A stream set.
    typedef Containers::TIVector<IAudioStream> Streams;
    // A read-only stream set.
    typedef Containers::TIConstVector<IAudioStream> ConstStreams;
    // A list of parameter infos.
    typedef Containers::TIVector<DataModel::Objects::IConstParamInfo> ParamInfos;
    // A list of curve infos.
    typedef Containers::TIVector<DataModel::Objects::IConstCurveInfo> CurveInfos;
    // A vector of parameter values.
    typedef Containers::TIConstValueVector<float> Values;
    // A vector of curves.
    typedef Containers::TIConstValueVector<const Math::IFunction&> Curves;

    // A new filter with the same configuration and state, owned by the caller.
    virtual IFilter* Clone() const = 0;
    // The filter's product info.
    virtual const DataModel::Objects::CProductInfo& GetProductInfo() const = 0;
    // The settings: parameters that take effect through Init.
    virtual const ParamInfos& GetSettingInfos() const = 0;
    // The settings, modifiable.
    virtual ParamInfos& GetSettingInfos() = 0;
    // Prepares the filter for a sample rate with settings (null: defaults);
    // resetParameters applies every parameter's default.
    virtual void Init(double sampleRate, const Values* settings, bool resetParameters) = 0;
    // The input parameters.
    virtual const ParamInfos& GetParamInfos() const = 0;
    // The input parameters, modifiable.
    virtual ParamInfos& GetParamInfos() = 0;
    // Takes constant parameter values, one per input parameter.
    virtual void SetParams(const Values& values) = 0;
    // The built-in presets.
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
    // The channel layout.
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    // Renders n samples of inputs into outputs, following variations when given.
    virtual void Process(const ConstStreams& inputs, Streams& outputs, int n, const IParamsVariations* variations) = 0;
    // Process for plain buffers, one per input and output channel, each of n
    // samples side by side; setCount value sets (as IParamsVariations gives
    // them) of count values each. False, and nothing done, when the filter
    // does not take these (then Process is to be used).
    virtual bool ProcessBuffers(
        const float* const* inputs, float* const* outputs, int n, const float* const* sets, int setCount, int count)
        = 0;
    // Renders n samples without input; true while the filter still produces its tail.
    virtual bool ProcessNoInput(Streams& outputs, int n, const IParamsVariations* variations) = 0;
    // Advances the state as if n samples of silence had passed, producing nothing.
    virtual void SkipSamples(int n) = 0;
    // Samples the filter may still produce after its input stops.
    virtual int GetTailLength() const = 0;
    // Samples of delay the filter adds.
    virtual int GetLatency() const = 0;
    // Restarts the count of samples rendered without input.
    virtual void ResetTailCounter() = 0;
    // The filter's own output-data sync, or null.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    // Brings output values and curves up to date. The curves and their dirty flags change only here (and in Init):
    // the host copies them out between two calls.
    virtual void UpdateOutputs() = 0;
    // The output parameters.
    virtual const ParamInfos& GetOutputParamInfos() const = 0;
    // The output parameters, modifiable.
    virtual ParamInfos& GetOutputParamInfos() = 0;
    // One value per output parameter.
    virtual const Values& GetOutputParamsValues() const = 0;
    // The curves the filter publishes.
    virtual const CurveInfos& GetCurveInfos() const = 0;
    // The curves, modifiable.
    virtual CurveInfos& GetCurveInfos() = 0;
    // One function per curve.
    virtual const Curves& GetCurvesValues() const = 0;
    // One change flag per curve.
    virtual Containers::TIVector<Core::IDirty>& GetDirtyFlags() = 0;
    // Destroys the filter.
    virtual ~IFilter() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
