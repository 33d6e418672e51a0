#pragma once
// One instance of the plug-in as the host sees it: it owns the plug-in core,
// publishes its parameters as host controls, renders audio through the
// core's filter, keeps the plug-in's own state chunk and its MIDI nodes.
#include "framework/audio/CAudioPluginInternals.h"
#include "platform/hostsdk/FicPlugIn.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CConstMTCaptureCurveFactories.h"
#include "framework/audio/CDynamicParamsVariations.h"
#include "host/adapter/CEffectMIDIOtherBufferedNode.h"
#include "host/adapter/CEffectMIDIRTASBufferedOutputNode.h"
#include "host/adapter/CEffectProcessMIDI.h"
#include "host/adapter/CEffectProcessRTAS.h"
#include "host/adapter/CKeptStateChunk.h"
#include "host/adapter/CMarkedInputParams.h"
#include "host/adapter/CMarkedOutputCurves.h"
#include "host/adapter/CMarkedOutputParams.h"
#include "host/adapter/CRTASParamsAdapter.h"
#include "host/adapter/CRTASPluginViewHelper.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/hostsdk/FicPlugIn.h"

#include <memory>
#include <string>
#include <vector>

namespace MorvikExt {
namespace RTASPlugin {

class CRTASEffectProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    static constexpr uint32_t kStateChunkID = FicFourCC("zndr");
    static constexpr int32_t kMIDIEventCapacity = 1024;
    // The core takes filter (initialised) and editor; one adapter per parameter.
    CRTASEffectProcess(Morvik::Audio::DSP::IFilter* filter, const Morvik::Audio::DSP::IFilter::Values* settings,
        double outputRefreshRate, Morvik::Audio::Plugin::IPluginGUI* editor,
        const Morvik::DataModel::Objects::IConstProductInfo* productInfo);
    ~CRTASEffectProcess() override;

    // The library's set-up, then every parameter at its default and the core at the instance's rate.
    void Initialize() override;
    // Control 1 "Bypass", one control per filter parameter, then the MIDI nodes.
    void CreateHostControls() override;
    // Re-initialises the core only when the rate changes.
    int32_t SetSampleRate(int32_t rate) override;
    // The host set a control: bypass flag, the parameter's adapter, then the library's store.
    int32_t SetControlValueInternal(int32_t control, int32_t value) override;
    // The plug-in's view.
    CPlugInView* CreateView() override;
    // The editor's rectangle through the view driver; the library's answer without an editor.
    int32_t GetViewRect(Rect* rect) override;
    // The library's binding of the view, then the editor's window follows the host's window.
    int32_t SetViewPort(OpaqueGrafPtr* port) override;
    // The own chunk's size (the text is kept for the following GetChunk); others by the library.
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    // Writes the own chunk, never beyond the size last reported.
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Reads the own chunk's state, then the library's handling. A chunk whose reading a stop cut is kept: the own
    // chunk answers it until the instance's state changes.
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // equal non-zero when the stored chunk is the one GetChunk would write.
    int32_t CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal) override;
    // One block: MIDI in, ramps, bypass, the filter, output data.
    void Render(float** inputs, float** outputs, int32_t frames) override;
    // The host's idle: the values the render set (MIDI control changes, output values) go to the host and the
    // listeners, the curves it marked to their factories, then the library's idle.
    void DoIdle() override;

    // The filter's latency in samples into samples; 0.
    int32_t GetLatency(int32_t* samples) override;
    // The plug-in core.
    Morvik::Audio::Plugin::CAudioPluginInternals& GetCore() { return m_core; }
    CRTASParamsAdapter& GetInputAdapters() { return m_inputAdapters; }
    CConstRTASParamsAdapter& GetOutputAdapters() { return m_outputAdapters; }
    // The value last handed to the filter for parameter i.
    float GetLastValue(int i) const { return i >= 0 && i < m_paramCount ? m_lastValues[size_t(i)] : 0.0f; }
    // The value sets handed to the filter in the last block (0, 1 or 2).
    int GetLastSetCount() const { return m_lastSetCount; }
    // The last block's value sets.
    const Morvik::Audio::DSP::CDynamicParamsVariations& GetRamp() const { return m_ramp; }
    bool HasMIDIInput() const { return m_midiInput != nullptr; }
    // The driver of the editor in the host's window; null when the core has no editor.
    CRTASPluginViewHelper* GetViewHelper() const { return m_viewHelper.get(); }

private:
    void ProcessMIDIInput(int32_t frames);
    // The value sets for a block of n frames: a ramp for changed values, the final values once
    // after a ramp, else none.
    const Morvik::Audio::DSP::IParamsVariations* PrepareParameterSets(int32_t n);
    // True when the host handed a buffer for each of the filter's channels.
    bool HasEveryBuffer(float** inputs, float** outputs) const;
    // Points the filter's streams at the host's buffers (silence or a spare sample where none).
    void BindStreams(float** inputs, float** outputs, int32_t n, int filterInputs, int filterOutputs);
    // True when no connected input holds a sample above the silence threshold.
    bool IsSilent(float** inputs, int32_t n, int filterInputs) const;
    // Copies each host input to its output (silence where none): for a filter without outputs.
    void PassInputsThrough(float** inputs, float** outputs, int32_t n);
    // The filter's outputs brought up to date: their values and curves marked for the idle to publish, MIDI out.
    // False, and nothing done, while the idle copies the filter's curves.
    bool MarkOutputData();
    // The state document as XML text; false when it cannot be written.
    bool ProduceStateText(std::string& text);
    // The own chunk's data as GetChunk writes it: the kept chunk's while it stands, else the state text with its
    // terminating zero; false when there is none.
    bool ProduceChunkData(std::string& data);

    Morvik::Audio::Plugin::CAudioPluginInternals m_core;
    CRTASParamsAdapter m_inputAdapters;
    // The input parameters as the render sets them.
    CMarkedInputParams m_markedInputs;
    CConstRTASParamsAdapter m_outputAdapters;
    // The output parameters as the render publishes them.
    CMarkedOutputParams m_markedOutputs;
    Morvik::Audio::Plugin::CConstMTCaptureCurveFactories m_curveFactories;
    // The filter's curves as the render publishes them.
    CMarkedOutputCurves m_markedCurves;
    // A due publication of the outputs that met the idle copying the curves: the next block makes it.
    bool m_outputDataOwed;
    int m_paramCount;
    // The input parameters' values (the first adapter's, Bypass, left out), side by side in the
    // adapters' collection, in parameter order.
    const std::atomic<float>* m_paramValues;
    int m_paramValueCount;
    // The filter's channels, fixed when it is made.
    int m_filterInputs;
    int m_filterOutputs;
    std::unique_ptr<Morvik::Audio::DSP::CAudioStream[]> m_inputStreams;
    std::unique_ptr<Morvik::Audio::DSP::CAudioStream[]> m_outputStreams;
    // The filter's stream sets over those arrays, made once.
    Morvik::Audio::DSP::CAudioStreams m_inputSet;
    Morvik::Audio::DSP::CAudioStreams m_outputSet;
    Morvik::Audio::DSP::CDynamicParamsVariations m_ramp; // start values and per-sample increments
    Morvik::Audio::DSP::CDynamicParamsVariations m_final; // the final values alone
    Morvik::Audio::DSP::CDynamicParamsVariations m_none; // nothing for the filter
    // The ramp's start values and increments, which hold the last block's sets side by side
    // (the final values are its start values), for the filter's plain-buffer road.
    float* m_rampStart;
    float* m_rampStep;
    const float* m_setValues[2];
    // The host connects a port for each of the filter's channels (known once initialised).
    bool m_portForEveryChannel;
    std::vector<float> m_lastValues;
    bool m_rampSent;
    bool m_processingStarted; // a block with frames has been rendered
    // The adapters' change count when a block with frames last compared the values with m_lastValues.
    uint32_t m_changesSeen;
    int m_lastSetCount;
    float m_silentSample;
    float m_spareSample;
    std::unique_ptr<CEffectMIDIOtherBufferedNode> m_midiInput;
    std::unique_ptr<CEffectMIDIRTASBufferedOutputNode> m_midiOutput;
    bool m_midiNodesCreated;
    unsigned char m_midiEvents[kMIDIEventCapacity][16];
    uint8_t m_midiMessages[kMIDIEventCapacity][3];
    std::string m_chunkData; // the data measured for the last size request
    int32_t m_reportedSize; // that size; 0 before any request
    bool m_chunkDataValid;
    CKeptStateChunk m_keptChunk;
    // The document of a session whose reading a stop cut short: the host's session is ending, so it goes with the
    // next chunk or the instance, not on the way to that end (a large session's takes some 25M instructions).
    std::unique_ptr<Morvik::Serialization::CXmlDataObject> m_cutDocument;
    std::unique_ptr<CRTASPluginViewHelper> m_viewHelper;
};

} // namespace RTASPlugin
} // namespace MorvikExt
