#include "editor/CHeldPluginParams.h"

#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/system/CMTEventProvider.h"

#include <algorithm>
#include <utility>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {

// An event of a parameter that stands for another: its listeners listen to the other's event too (the one it stands
// for when they came, which they leave as they go), and Notify tells them alone. Listeners come and go on the GUI
// thread.
class CHeldParamEvent : public Core::IEventProvider
{
public:
    CHeldParamEvent() = default;
    ~CHeldParamEvent() override
    {
        for (const auto& listened : m_listened)
            listened.second->RemoveListener(listened.first);
    }
    CHeldParamEvent(const CHeldParamEvent&) = delete;
    CHeldParamEvent& operator=(const CHeldParamEvent&) = delete;

    // The event the listeners that come from now on listen to as well (null: none).
    void StandFor(Core::IEventProvider* event) { m_event = event; }
    // Tells the listeners, and not the other event's.
    void Notify() { m_own.Notify(); }

    void AddListener(Core::ICommand* listener) override
    {
        if (!listener)
            return;
        m_own.AddListener(listener);
        if (m_event) {
            m_event->AddListener(listener);
            m_listened.emplace_back(listener, m_event);
        }
    }
    void AddListener(Core::ICommand& listener) override { AddListener(&listener); }
    void RemoveListener(Core::ICommand*& listener, bool deleteIt) override
    {
        Core::ICommand* gone = listener;
        RemoveListener(gone);
        if (deleteIt && gone) {
            delete gone;
            listener = nullptr;
        }
    }
    void RemoveListener(Core::ICommand* listener) override
    {
        if (!listener)
            return;
        m_own.RemoveListener(listener);
        for (auto listened = m_listened.begin(); listened != m_listened.end();) {
            if (listened->first == listener) {
                listened->second->RemoveListener(listener);
                listened = m_listened.erase(listened);
            } else {
                ++listened;
            }
        }
    }

private:
    System::CMTEventProvider m_own;
    Core::IEventProvider* m_event = nullptr;
    std::vector<std::pair<Core::ICommand*, Core::IEventProvider*>> m_listened;
};

} // namespace

// One parameter: passes through to the one it stands for, but while held, when it shows the value it holds and
// keeps what is set.
class CHeldPluginParams::CParam : public Param
{
public:
    CParam() = default;
    CParam(const CParam&) = delete;
    CParam& operator=(const CParam&) = delete;

    void StandFor(Param* target)
    {
        m_target = target;
        m_valueChanged.StandFor(target ? &target->GetValueChangedEvents() : nullptr);
        m_captureBegun.StandFor(target ? &target->GetBeginCaptureEvent() : nullptr);
        m_captureEnded.StandFor(target ? &target->GetEndCaptureEvent() : nullptr);
    }
    // Shows value and keeps what is set, till Release.
    void Hold(float value)
    {
        m_held = true;
        m_shown = value;
    }
    // Passes through again, and tells the value as a change.
    void Release()
    {
        m_held = false;
        if (m_target)
            m_valueChanged.Notify();
    }

    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    float GetValue() const override { return m_held || !m_target ? m_shown : m_target->GetValue(); }
    double GetReadCost() const override { return m_target ? m_target->GetReadCost() : 1.0; }
    const DataModel::Objects::IConstParamInfo& GetInfo() const override
    {
        if (m_target)
            return static_cast<const Param*>(m_target)->GetInfo();
        return m_noInfo;
    }
    DataModel::Objects::IConstParamInfo& GetInfo() override
    {
        if (m_target)
            return m_target->GetInfo();
        return m_noInfo;
    }
    void SetValue(float value) override
    {
        if (!m_held) {
            if (m_target)
                m_target->SetValue(value);
            return;
        }
        // As the parameter takes it: within its range, a NaN left out.
        if (value == value)
            m_shown = std::min(std::max(value, GetInfo().GetMin()), GetInfo().GetMax());
    }
    void BeginCapture() override
    {
        if (m_target)
            m_target->BeginCapture();
    }
    void EndCapture() override
    {
        if (m_target)
            m_target->EndCapture();
    }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    bool IsCapturing() const override { return m_target && m_target->IsCapturing(); }

private:
    Param* m_target = nullptr;
    bool m_held = false;
    float m_shown = 0.0f;
    DataModel::Objects::CParamInfo m_noInfo;
    CHeldParamEvent m_valueChanged;
    CHeldParamEvent m_captureBegun;
    CHeldParamEvent m_captureEnded;
};

CHeldPluginParams::CHeldPluginParams() : m_count(0)
{
}

CHeldPluginParams::~CHeldPluginParams() = default;

void CHeldPluginParams::StandFor(IPluginGUIConnections::InputParams* params)
{
    m_count = params ? params->GetCount() : 0;
    while (m_params.size() < size_t(m_count))
        m_params.push_back(std::make_unique<CParam>());
    for (size_t i = 0; i < m_params.size(); ++i)
        m_params[i]->StandFor(i < size_t(m_count) ? &params->GetAt(int(i)) : nullptr);
}

const CHeldPluginParams::Param& CHeldPluginParams::GetAt(int index) const
{
    return *m_params[size_t(index)];
}

CHeldPluginParams::Param& CHeldPluginParams::GetAt(int index)
{
    return *m_params[size_t(index)];
}

CHeldPluginParams::CHold::CHold(CHeldPluginParams& params) : m_params(params)
{
    for (int i = 0; i < m_params.m_count; ++i) {
        CParam& param = *m_params.m_params[size_t(i)];
        param.Hold(param.GetValue());
    }
}

CHeldPluginParams::CHold::~CHold()
{
    for (int i = 0; i < m_params.m_count; ++i)
        m_params.m_params[size_t(i)]->Release();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
