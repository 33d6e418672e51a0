#include "framework/audio/CAudioPluginDefaultSettings.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/audio/MIDICCSettingsCopy.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TVectorDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/foundation/system/CFileLock.h"
#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/FileSystem.h"
#include "framework/foundation/system/PluginFolders.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kItemPrefix[] = "item";
const int kSettingsVersion = 2;
const int kChannelsPerCCBank = 128;
const int kMIDIChannels = 16;
// Above this many publications per second the editor could not follow anyway.
const double kMaxOutputRefreshRate = 1000.0;

// Writes vector under name as an "item" settings vector.
template <class V>
bool WriteSettingsVector(Serialization::IWriteDataStream& stream, const char* name, const V& vector)
{
    const Serialization::TVectorSerializer<V> serializer(&vector, kItemPrefix);
    return stream.WriteObject(name, serializer);
}

// Reads the "item" settings vector under name into the existing elements of vector.
template <class V>
bool ReadSettingsVector(const Serialization::IReadDataStream& stream, const char* name, V& vector)
{
    Serialization::TVectorDeSerializer<V> deserializer(&vector, kItemPrefix);
    return stream.ReadObject(name, deserializer);
}
} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath)
    : m_skinFile(dataPath ? dataPath->GetDefaultSkinFilePath() : nullptr)
    , m_dataPath(dataPath)
    , m_outputRefreshRate(20.0)
    , m_defaultOutputRefreshRate(20.0)
    , m_lockWaitMilliseconds(System::CFileLock::kWaitMilliseconds)
{
    char* folder = nullptr;
    System::GetPluginDataFolder(&folder);
    m_dataFolder.SetAttached(folder);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

void CAudioPluginDefaultSettings::SetParamInfos(const ParamInfos& inputInfos, const ParamInfos& outputInfos)
{
    {
        Core::CAutoLock lock(&m_inputCCLock);
        m_inputInfos = inputInfos;
        m_inputCCSettings.GetElements().Resize(inputInfos.GetCount(), true);
        ResetInputCCSettings(m_inputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        m_outputInfos = outputInfos;
        m_outputCCSettings.GetElements().Resize(outputInfos.GetCount(), true);
        ResetOutputCCSettings(m_outputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        m_automationSettings.GetElements().Resize(outputInfos.GetCount(), true);
        ResetAutomationSettings(m_automationSettings);
    }
}

void CAudioPluginDefaultSettings::ResetCCSettings(MIDICCSettings& v, const ParamInfoCollection& infos)
{
    const int n = v.GetCount() < infos.GetCount() ? v.GetCount() : infos.GetCount();
    // Up to 128 parameters fit one controller bank on any channel; more take
    // one channel per bank of 128, from channel 1, wrapping after 16.
    const bool oneBank = n <= kChannelsPerCCBank;
    int channel = oneBank ? 0 : 1;
    int number = 0;
    for (int i = 0; i < n; ++i) {
        IMIDICCSetting& setting = v.GetAt(i);
        const DataModel::Objects::IConstParamInfo& info = infos.GetAt(i);
        setting.SetChannel(channel);
        setting.Enable(false);
        setting.SetNumber(oneBank ? i : number);
        setting.SetMin(info.GetMin());
        setting.SetMax(info.GetMax());
        if (!oneBank && ++number == kChannelsPerCCBank) {
            number = 0;
            channel = channel == kMIDIChannels ? 1 : channel + 1;
        }
    }
}

void CAudioPluginDefaultSettings::ResetInputCCSettings(MIDICCSettings& v)
{
    Core::CAutoLock lock(&m_inputCCLock);
    ResetCCSettings(v, m_inputInfos);
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(MIDICCSettings& v)
{
    Core::CAutoLock lock(&m_outputCCLock);
    ResetCCSettings(v, m_outputInfos);
}

void CAudioPluginDefaultSettings::ResetAutomationSettings(AutomationSettings& v)
{
    int n = v.GetCount();
    {
        Core::CAutoLock lock(&m_outputCCLock);
        if (m_outputInfos.GetCount() < n)
            n = m_outputInfos.GetCount();
    }
    for (int i = 0; i < n; ++i)
        v.GetAt(i).Enable(false);
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    Core::CAutoLock lock(&m_skinLock);
    m_skinFile.Set(path);
}

void CAudioPluginDefaultSettings::GetSkinFile(char** out)
{
    Core::CAutoLock lock(&m_skinLock);
    *out = Core::CopyText(m_skinFile.GetString());
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char** out)
{
    const char* path = m_dataPath ? m_dataPath->GetDefaultSkinFilePath() : nullptr;
    *out = Core::CopyText(path ? path : "");
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const ConstMIDICCSettings& source)
{
    Core::CAutoLock lock(&m_inputCCLock);
    CopyMIDICCSettings(source, m_inputCCSettings);
    m_inputCCEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const ConstMIDICCSettings& source)
{
    Core::CAutoLock lock(&m_outputCCLock);
    CopyMIDICCSettings(source, m_outputCCSettings);
    m_outputCCEvent.Notify();
}

void CAudioPluginDefaultSettings::SetAutomationSettings(const ConstAutomationSettings& source)
{
    Core::CAutoLock lock(&m_automationLock);
    const int n
        = source.GetCount() < m_automationSettings.GetCount() ? source.GetCount() : m_automationSettings.GetCount();
    for (int i = 0; i < n; ++i)
        m_automationSettings.GetAt(i).Enable(source.GetAt(i).IsEnabled());
    m_automationEvent.Notify();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(MIDICCSettings& target)
{
    Core::CAutoLock lock(&m_inputCCLock);
    CopyMIDICCSettings(m_inputCCSettings, target);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(MIDICCSettings& target)
{
    Core::CAutoLock lock(&m_outputCCLock);
    CopyMIDICCSettings(m_outputCCSettings, target);
}

void CAudioPluginDefaultSettings::GetAutomationSettings(AutomationSettings& target)
{
    Core::CAutoLock lock(&m_automationLock);
    const int n
        = target.GetCount() < m_automationSettings.GetCount() ? target.GetCount() : m_automationSettings.GetCount();
    for (int i = 0; i < n; ++i)
        target.GetAt(i).Enable(m_automationSettings.GetAt(i).IsEnabled());
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", kSettingsVersion);
    for (int key = 0; key < kSavedKeys; ++key)
        ok = SerializeKey(stream, key) && ok;
    return ok;
}

bool CAudioPluginDefaultSettings::SerializeKey(Serialization::IWriteDataStream& stream, int key) const
{
    switch (key) {
    case 0: {
        Core::CAutoLock lock(&m_skinLock);
        System::CFilePath skin(m_skinFile.GetString());
        skin.MakeRelativeTo(m_dataFolder.GetString());
        return stream.WriteString("skinFile", skin.GetString());
    }
    case 1: {
        Core::CAutoLock lock(&m_inputCCLock);
        return WriteSettingsVector(stream, "inputCCSettings", m_inputCCSettings.GetElements());
    }
    case 2: {
        Core::CAutoLock lock(&m_outputCCLock);
        return WriteSettingsVector(stream, "outputCCSettings", m_outputCCSettings.GetElements());
    }
    default: {
        Core::CAutoLock lock(&m_automationLock);
        return WriteSettingsVector(stream, "outputAutomationSettings", m_automationSettings.GetElements());
    }
    }
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    bool ok = stream.ReadInt("version", version);
    char* text = nullptr;
    if (stream.ReadString("skinFile", text)) {
        System::CFilePath skin;
        skin.SetAttached(text);
        // An empty text names no skin: made absolute it would be the data folder itself.
        if (skin.GetString()[0] != '\0') {
            skin.MakeAbsolute(m_dataFolder.GetString());
            Core::CAutoLock lock(&m_skinLock);
            m_skinFile.Set(skin.GetString());
        }
    } else
        ok = false;
    {
        Core::CAutoLock lock(&m_inputCCLock);
        ok = ReadSettingsVector(stream, "inputCCSettings", m_inputCCSettings.GetElements()) && ok;
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        ok = ReadSettingsVector(stream, "outputCCSettings", m_outputCCSettings.GetElements()) && ok;
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        if (version <= 1)
            ResetAutomationSettings(m_automationSettings);
        else
            ok = ReadSettingsVector(stream, "outputAutomationSettings", m_automationSettings.GetElements()) && ok;
    }
    // A rate that is not a positive number would stop or flood the publications.
    double rate = 0.0;
    if (stream.ReadDouble("outputRefreshRate", rate) && rate > 0.0 && rate <= kMaxOutputRefreshRate)
        m_outputRefreshRate = rate;
    return ok;
}

void CAudioPluginDefaultSettings::Load()
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return;
    {
        Core::CAutoLock lock(&m_skinLock);
        char* skin = nullptr;
        GetDefaultSkinFile(&skin);
        m_skinFile.SetAttached(skin);
    }
    ResetInputCCSettings(m_inputCCSettings);
    ResetOutputCCSettings(m_outputCCSettings);
    {
        Core::CAutoLock lock(&m_automationLock);
        ResetAutomationSettings(m_automationSettings);
    }
    m_outputRefreshRate = m_defaultOutputRefreshRate;

    Core::CAutoLock lock(&m_fileLock);
    m_savedTexts.clear();
    Serialization::CXmlDataObject file("Root", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!file.LoadFromFile(path)) {
        // A file there that does not read may still hold what the user set: the defaults stand in for
        // it, and only a change of this instance writes (and keeps the file beside, see Save).
        if (System::FileExists(path)) {
            std::fprintf(stderr, "preferences: %s cannot be read; the defaults stand in for it\n", path);
            m_savedTexts = KeyTexts();
        }
        return;
    }
    DeSerialize(file);
    m_savedTexts = KeyTexts();
}

// Save writes only what this instance changed: under a lock on a file beside the preferences, it reads the file
// again, puts its own changed values into it and writes it whole, so two instances changing different settings keep
// both changes (the last writer wins only a value both changed). Nothing changed writes nothing. When another
// holder keeps the lock past the wait, Save says so on stderr and goes on without it rather than lose the change.
void CAudioPluginDefaultSettings::Save()
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return;
    const std::vector<std::string> texts = KeyTexts();
    Core::CAutoLock lock(&m_fileLock);
    std::vector<int> changed;
    for (int key = 0; key < kSavedKeys; ++key)
        if (m_savedTexts.size() != texts.size() || m_savedTexts[key] != texts[key])
            changed.push_back(key);
    if (changed.empty())
        return;
    const std::string lockPath = std::string(path) + ".lock";
    const System::CFileLock fileLock(lockPath.c_str(), m_lockWaitMilliseconds);
    if (!fileLock.IsHeld())
        std::fprintf(stderr, "preferences: no lock on %s within %d ms; saving without it\n", lockPath.c_str(),
            m_lockWaitMilliseconds);
    std::unique_ptr<Serialization::CXmlDataObject> file(
        new Serialization::CXmlDataObject("GlobalSettings", Serialization::CXmlBaseDataObject::kElementLayout));
    if (!file->LoadFromFile(path)) {
        // Nothing readable to merge into: the whole document, and a file that does not read kept beside it.
        const std::string kept = std::string(path) + ".unreadable";
        struct stat status;
        if (stat(path, &status) == 0 && S_ISREG(status.st_mode) && std::rename(path, kept.c_str()) == 0)
            std::fprintf(stderr, "preferences: %s cannot be read; kept as %s\n", path, kept.c_str());
        file.reset(
            new Serialization::CXmlDataObject("GlobalSettings", Serialization::CXmlBaseDataObject::kElementLayout));
        changed.clear();
        for (int key = 0; key < kSavedKeys; ++key)
            changed.push_back(key);
    }
    file->WriteInt("version", kSettingsVersion);
    for (int key : changed)
        SerializeKey(*file, key);
    if (file->SaveToFile(path))
        m_savedTexts = texts;
}

std::vector<std::string> CAudioPluginDefaultSettings::KeyTexts() const
{
    std::vector<std::string> texts;
    for (int key = 0; key < kSavedKeys; ++key) {
        Serialization::CXmlDataObject document("Value", Serialization::CXmlBaseDataObject::kElementLayout);
        SerializeKey(document, key);
        char* printed = nullptr;
        texts.push_back(document.SaveToString(printed) ? printed : "");
        delete[] printed;
    }
    return texts;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
