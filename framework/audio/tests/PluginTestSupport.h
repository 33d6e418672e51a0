#pragma once

#include "effects/chorus/CChorus.h"
#include "framework/audio/CAudioPluginInternals.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/CEventProvider.h"
#include "platform/userfolders/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace PluginTestSupport {

using Morvik::DataModel::TICaptureObject;
using Morvik::DataModel::Objects::IConstParamInfo;

// Points the preferences folder at a fresh folder of this process before any
// core is built, so no test touches the real home.
// The folder and what the tests left in it are removed when the process ends.
inline const std::string& PreferencesFolder()
{
    struct SFolder
    {
        SFolder()
        {
            char pattern[] = "/tmp/pluginprefsXXXXXX";
            if (mkdtemp(pattern))
                path = pattern;
            Platform::SetPreferencesFolderOverride(path);
        }
        ~SFolder()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const SFolder folder;
    return folder.path;
}

// A capture that stores whatever it is given, the way a host-side parameter
// that trusts its callers would: it shows what reaches the filter.
class CRawCapture : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    explicit CRawCapture(const IConstParamInfo& info) : m_info(info) { }
    Morvik::Core::IEventProvider& GetValueChangedEvents() override { return m_changed; }
    float GetValue() const override { return m_value; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    IConstParamInfo& GetInfo() override { return m_info; }
    void SetValue(float value) override
    {
        m_value = value;
        ++sets;
        m_changed.Notify();
    }
    void BeginCapture() override { }
    void EndCapture() override { }
    Morvik::Core::IEventProvider& GetBeginCaptureEvent() override { return m_changed; }
    Morvik::Core::IEventProvider& GetEndCaptureEvent() override { return m_changed; }
    bool IsCapturing() const override { return false; }
    int sets = 0;

private:
    Morvik::DataModel::Objects::CParamInfo m_info;
    float m_value = 0.0f;
    Morvik::Core::CEventProvider m_changed;
};

// The input captures of a core: one raw capture per input parameter info.
class CCaptures : public Morvik::Containers::TIVector<TICaptureObject<float, IConstParamInfo>>
{
public:
    explicit CCaptures(const Morvik::Containers::TIConstVector<IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
            m_captures.emplace_back(new CRawCapture(infos.GetAt(i)));
    }
    int GetCount() const override { return static_cast<int>(m_captures.size()); }
    const TICaptureObject<float, IConstParamInfo>& GetAt(int index) const override { return *m_captures[index]; }
    TICaptureObject<float, IConstParamInfo>& GetAt(int index) override { return *m_captures[index]; }
    CRawCapture& Raw(int index) { return *m_captures[index]; }
    // Every value, in order.
    std::vector<float> Values() const
    {
        std::vector<float> values;
        for (const auto& capture : m_captures)
            values.push_back(capture->GetValue());
        return values;
    }

private:
    std::vector<std::unique_ptr<CRawCapture>> m_captures;
};

// A chorus core connected to raw captures set to the parameters' defaults.
struct SConnectedCore
{
    SConnectedCore()
        : core((PreferencesFolder(), MakeChorus()), nullptr, 20.0, nullptr, nullptr)
        , captures(core.GetInputParamInfos())
    {
        for (int i = 0; i < captures.GetCount(); ++i)
            captures.GetAt(i).SetValue(captures.GetAt(i).GetInfo().GetDefault());
        core.ConnectGUI(&captures, nullptr, nullptr);
    }
    static PluginsFilters::CChorus* MakeChorus()
    {
        PluginsFilters::CChorus* chorus = new PluginsFilters::CChorus();
        chorus->Init(44100.0, nullptr, true);
        return chorus;
    }
    Morvik::Audio::Plugin::CAudioPluginInternals core;
    CCaptures captures;
};

} // namespace PluginTestSupport
