#pragma once

#include "framework/audio/CAudioPluginInternals.h"
#include "testsupport/audio/CTestFilter.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/userfolders/UserFolders.h"
#include "testsupport/core/CTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>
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
        SFolder() { Platform::SetPreferencesFolderOverride(temp.Path()); }
        CTempFolder temp{"pluginprefs"};
    };
    static const SFolder folder;
    return folder.temp.Path();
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

// A core of filter (the core owns it) connected to raw captures set to the
// parameters' defaults.
struct SFilterCore
{
    explicit SFilterCore(Morvik::Audio::DSP::IFilter* filter)
        : core((PreferencesFolder(), filter), nullptr, 20.0, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole())
        , captures(core.GetInputParamInfos())
    {
        for (int i = 0; i < captures.GetCount(); ++i)
            captures.GetAt(i).SetValue(captures.GetAt(i).GetInfo().GetDefault());
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    }
    Morvik::Audio::Plugin::CAudioPluginInternals core;
    CCaptures captures;
};

// A core of the test filter, connected.
struct STestCore : SFilterCore
{
    STestCore() : SFilterCore(AudioTestSupport::CTestFilter::MakeInitialised()) { }
};

// The state of core as compact XML text.
inline std::string StateText(const Morvik::Audio::Plugin::CAudioPluginInternalsBase& core)
{
    Morvik::Serialization::CXmlDataObject doc("Preset", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    EXPECT_TRUE(core.Serialize(doc));
    char* text = nullptr;
    EXPECT_TRUE(doc.SaveToString(text));
    std::string result(text ? text : "");
    delete[] text;
    return result;
}

// The index of the preset called name, -1 when there is none.
inline int PresetIndex(Morvik::Audio::Plugin::IPluginGUIConnections::Presets& presets, const char* name)
{
    for (int i = 0; i < presets.GetCount(); ++i)
        if (std::string(presets.GetAt(i).GetName()) == name)
            return i;
    return -1;
}

// The names of the presets offered when the factory bank is missing.
inline std::vector<std::string> PresetNamesWithoutABank(SFilterCore& c)
{
    c.core.SelectPresets("/nonexistent/factory.presets", Morvik::Core::CStopCheck::ReadWhole());
    std::vector<std::string> names;
    for (int i = 0; i < c.core.GetPresets().GetCount(); ++i)
        names.push_back(c.core.GetPresets().GetAt(i).GetName());
    return names;
}

// Applies the preset called name with the bypass on: the values become
// expected (the bypass first, off) and the program takes the name.
inline void ExpectPresetGives(SFilterCore& c, const char* name, const std::vector<float>& expected)
{
    auto& presets = c.core.GetPresets();
    const int index = PresetIndex(presets, name);
    ASSERT_GE(index, 0) << name;
    c.captures.GetAt(0).SetValue(1.0f);
    presets.GetAt(index).Apply(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(expected, c.captures.Values()) << name;
    EXPECT_STREQ(name, c.core.GetProgramName());
}

// Sets the values of held (capture index, value), then applies the legacy
// preset "Random" fifty times with the bypass on: the bypass goes off, the
// held values stay, every other value lands in its range.
inline void ExpectRandomPresetKeeps(SFilterCore& c, const std::map<int, float>& held)
{
    c.core.SelectPresets(nullptr, Morvik::Core::CStopCheck::ReadWhole());
    auto& presets = c.core.GetPresets();
    const int random = PresetIndex(presets, "Random");
    ASSERT_GE(random, 0);
    for (const auto& value : held)
        c.captures.GetAt(value.first).SetValue(value.second);
    for (int round = 0; round < 50; ++round) {
        c.captures.GetAt(0).SetValue(1.0f);
        presets.GetAt(random).Apply(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(0.0f, c.captures.GetAt(0).GetValue());
        for (int i = 1; i < c.captures.GetCount(); ++i) {
            const float value = c.captures.GetAt(i).GetValue();
            const auto kept = held.find(i);
            if (kept != held.end()) {
                EXPECT_EQ(kept->second, value) << i;
                continue;
            }
            const auto& info = c.captures.GetAt(i).GetInfo();
            EXPECT_TRUE(value >= info.GetMin() && value <= info.GetMax()) << i << ": " << value;
        }
        EXPECT_STREQ("Random", c.core.GetProgramName());
    }
}

} // namespace PluginTestSupport
