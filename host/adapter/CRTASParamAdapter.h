#pragma once
// One host-visible parameter as the framework sees it: the parameter capture
// that the plug-in core, the skin and the widgets use. Framework changes go
// to the host as recorded control changes; host changes come back without
// calling the host again.
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/containers/TIConstVector.h"
#include "framework/foundation/system/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

class CProcess;

namespace MorvikExt {
namespace RTASPlugin {

class CRTASParamAdapter
    : public virtual Morvik::DataModel::TICaptureObject<float, Morvik::DataModel::Objects::IConstParamInfo>
{
public:
    typedef Morvik::DataModel::Objects::IConstParamInfo Info;
    typedef Morvik::Containers::TIConstVector<Info> InfoList;

    // Not bound: value 0, not captured.
    CRTASParamAdapter();
    ~CRTASParamAdapter() override;
    CRTASParamAdapter(const CRTASParamAdapter&) = delete;
    CRTASParamAdapter& operator=(const CRTASParamAdapter&) = delete;

    // Binds the adapter to its control and its info. The info and its range are read here, once:
    // they stay fixed while bound (an instance's never change), and every change uses them. The value
    // moves into valueSlot when given (the collection keeps its adapters' values side by side there),
    // else stays in the adapter; every value stored counts one in changeCount when given.
    void Bind(CProcess* process, const InfoList* infos, int32_t parameterIndex, int32_t controlIndex,
        std::atomic<float>* valueSlot = nullptr, std::atomic<uint32_t>* changeCount = nullptr);

    // Fired after every stored change.
    Morvik::Core::IEventProvider& GetValueChangedEvents() override;
    // The value in parameter units: a lock-free atomic read, safe on the audio thread.
    float GetValue() const final { return m_value->load(std::memory_order_relaxed); }
    // The parameter's info.
    const Info& GetInfo() const override;
    Info& GetInfo() override;
    // A framework change: a discrete parameter's snapped to the whole number its text shows, clamped
    // into the range, sent to the host as a recorded change, then notified. Equal values and NaN change
    // nothing.
    void SetValue(float value) override;
    // Touches the host control once per gesture.
    void BeginCapture() override;
    // Releases the host control at the end of the gesture.
    void EndCapture() override;
    bool IsCapturing() const override;
    Morvik::Core::IEventProvider& GetBeginCaptureEvent() override;
    Morvik::Core::IEventProvider& GetEndCaptureEvent() override;

    // A value the host set: stored and notified unless it is the echo of the current value. The
    // echo of a value being sent is known inline: every block a parameter moves pays for it.
    void OnHostValueChanged(int32_t hostValue)
    {
        if (hostValue != m_echo.load(std::memory_order_relaxed))
            TakeHostValue(hostValue);
    }
    // On the render thread: value stored as SetValue stores it, and marked; no host call, no listener (either may
    // lock or wake another thread).
    void MarkValue(float value);
    // On another thread: a value marked since goes to the host, as SetValue sends it when recorded, else stored in
    // the control without recording it (an output value), then to the listeners.
    void PublishMark(bool recorded = true);
    // The current value in host units.
    int32_t GetHostValue() const;
    int32_t GetControlIndex() const { return m_controlIndex; }

private:
    // value clamped into the info's range, and its host value into hostValue; false for NaN or an
    // unchanged value.
    bool Store(float value, int32_t& hostValue);
    // Stores value and counts the change.
    void StoreValue(float value);
    // A host value other than the one being sent: stored and notified unless it is the current one.
    void TakeHostValue(int32_t hostValue);
    // Hands hostValue to the host through send (SetControlValue or SetControlValueInternal); the
    // host's echo of it during the call is known without converting the value again.
    void SendToHost(int32_t (CProcess::*send)(int32_t, int32_t), int32_t hostValue);

    int32_t m_controlIndex;
    CProcess* m_process;
    // The bound info (null until bound), its bounds as given, and the range they span in order.
    const Info* m_info;
    float m_min;
    float m_max;
    float m_low;
    float m_high;
    // A discrete parameter's values are whole numbers: its text shows the nearest one, and the
    // filter must hear the same.
    bool m_discrete;
    Morvik::System::CMTEventProvider m_valueChanged;
    Morvik::System::CMTEventProvider m_captureBegun;
    Morvik::System::CMTEventProvider m_captureEnded;
    bool m_captured;
    // Written by the host's and the editor's threads, read by the audio thread:
    // relaxed order is enough (one value, no data published with it) and costs
    // no more than a plain load. m_value points at m_ownValue or at the slot bound.
    std::atomic<float> m_ownValue;
    std::atomic<float>* m_value;
    // The collection's count of stored values (null when unbound or alone), raised after each store.
    std::atomic<uint32_t>* m_changeCount;
    // The host value being sent to the host, which hands it back at once; kNoEcho outside a send.
    static constexpr int64_t kNoEcho = INT64_MIN;
    std::atomic<int64_t> m_echo;
    // A value the render thread stored that the host and the listeners have not heard of.
    std::atomic<bool> m_marked;
};

} // namespace RTASPlugin
} // namespace MorvikExt
