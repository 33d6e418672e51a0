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
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kItemPrefix[] = "item";
// The file's names of the settings vectors, by group.
const char* const kGroupNames[] = {"inputCCSettings", "outputCCSettings", "outputAutomationSettings"};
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

// The compact XML text of what write writes.
std::string CompactText(const std::function<bool(Serialization::IWriteDataStream&)>& write)
{
    Serialization::CXmlDataObject document("Value", Serialization::CXmlBaseDataObject::kElementLayout);
    write(document);
    char* printed = nullptr;
    const std::string text = document.SaveToString(printed) ? printed : "";
    delete[] printed;
    return text;
}

// The compact text of each row of rows.
template <class C>
std::vector<std::string> RowTexts(const C& rows)
{
    std::vector<std::string> texts;
    texts.reserve(rows.GetCount());
    for (int i = 0; i < rows.GetCount(); ++i) {
        const auto& row = rows.GetElements()[i];
        texts.push_back(CompactText([&row](Serialization::IWriteDataStream& stream) { return row.Serialize(stream); }));
    }
    return texts;
}

// Writes under name in file the rows merged holds, read from the file first when readFile, with the rows of own that
// changed (changed[i]) in place of the file's.
template <class C>
void MergeRows(Serialization::CXmlDataObject& file, const char* name, bool readFile, const C& own,
    const std::vector<bool>& changed, C& merged)
{
    if (readFile)
        ReadSettingsVector(file, name, merged.GetElements());
    const int n = std::min({own.GetCount(), merged.GetCount(), static_cast<int>(changed.size())});
    for (int i = 0; i < n; ++i)
        if (changed[i])
            merged.GetElements()[i] = own.GetElements()[i];
    WriteSettingsVector(file, name, merged.GetElements());
}
} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath)
    : m_skinFile(dataPath ? dataPath->GetDefaultSkinFilePath() : nullptr)
    , m_dataPath(dataPath)
    , m_outputRefreshRate(20.0)
    , m_defaultOutputRefreshRate(20.0)
    , m_hasSavedTexts(false)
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
    ok = SerializeSkin(stream) && ok;
    for (int group = 0; group < kGroups; ++group)
        ok = SerializeGroup(stream, static_cast<EGroup>(group)) && ok;
    return ok;
}

bool CAudioPluginDefaultSettings::SerializeSkin(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock lock(&m_skinLock);
    System::CFilePath skin(m_skinFile.GetString());
    skin.MakeRelativeTo(m_dataFolder.GetString());
    return stream.WriteString("skinFile", skin.GetString());
}

bool CAudioPluginDefaultSettings::SerializeGroup(Serialization::IWriteDataStream& stream, EGroup group) const
{
    switch (group) {
    case kInputCC: {
        Core::CAutoLock lock(&m_inputCCLock);
        return WriteSettingsVector(stream, kGroupNames[group], m_inputCCSettings.GetElements());
    }
    case kOutputCC: {
        Core::CAutoLock lock(&m_outputCCLock);
        return WriteSettingsVector(stream, kGroupNames[group], m_outputCCSettings.GetElements());
    }
    default: {
        Core::CAutoLock lock(&m_automationLock);
        return WriteSettingsVector(stream, kGroupNames[group], m_automationSettings.GetElements());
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
        ok = ReadSettingsVector(stream, kGroupNames[kInputCC], m_inputCCSettings.GetElements()) && ok;
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        ok = ReadSettingsVector(stream, kGroupNames[kOutputCC], m_outputCCSettings.GetElements()) && ok;
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        if (version <= 1)
            ResetAutomationSettings(m_automationSettings);
        else
            ok = ReadSettingsVector(stream, kGroupNames[kAutomation], m_automationSettings.GetElements()) && ok;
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
    Serialization::CXmlDataObject file("Root", Serialization::CXmlBaseDataObject::kElementLayout);
    if (file.LoadFromFile(path))
        DeSerialize(file);
    else if (System::FileExists(path))
        // A file there that does not read may still hold what the user set: the defaults stand in for
        // it, and only a change of this instance writes (and keeps the file beside, see Save).
        std::fprintf(stderr, "preferences: %s cannot be read; the defaults stand in for it\n", path);
    // What was read, or the defaults where there was nothing to read: another instance may write the
    // file meanwhile, and only what this one changes from here may go over what that one wrote.
    m_savedTexts = ValueTexts();
    m_hasSavedTexts = true;
}

// Save writes only what this instance changed, value by value (the skin file, one row of a settings vector):
// under a lock on a file beside the preferences, it reads the file again, puts its own changed values into it and
// writes it whole, so two instances changing different values keep both changes (the last writer wins only a
// value both changed). Nothing changed writes nothing. When another holder keeps the lock past the wait, or the lock
// file cannot be made, Save says which on stderr and goes on without the lock rather than lose the change. What could not be written stays changed, for
// the next Save to write.
bool CAudioPluginDefaultSettings::Save()
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return true;
    const SValueTexts texts = ValueTexts();
    Core::CAutoLock lock(&m_fileLock);
    const bool skinChanged = !m_hasSavedTexts || m_savedTexts.skin != texts.skin;
    bool anyChanged = skinChanged;
    std::vector<bool> rowChanged[kGroups];
    for (int group = 0; group < kGroups; ++group) {
        const std::vector<std::string>& rows = texts.rows[group];
        const std::vector<std::string>& saved = m_savedTexts.rows[group];
        const bool known = m_hasSavedTexts && saved.size() == rows.size();
        for (size_t row = 0; row < rows.size(); ++row) {
            rowChanged[group].push_back(!known || saved[row] != rows[row]);
            anyChanged = anyChanged || rowChanged[group].back();
        }
    }
    if (!anyChanged)
        return true;
    const std::string lockPath = std::string(path) + ".lock";
    const System::CFileLock fileLock(lockPath.c_str(), m_lockWaitMilliseconds);
    if (!fileLock.IsOpen())
        std::fprintf(stderr, "preferences: cannot create the lock file %s (%s); saving without the lock\n",
            lockPath.c_str(),
            fileLock.GetOpenError() == ENOTSUP ? "something other than a file is there"
                                               : std::strerror(fileLock.GetOpenError()));
    else if (!fileLock.IsHeld())
        std::fprintf(stderr, "preferences: no lock on %s within %d ms; saving without it\n", lockPath.c_str(),
            m_lockWaitMilliseconds);
    std::unique_ptr<Serialization::CXmlDataObject> file(
        new Serialization::CXmlDataObject("GlobalSettings", Serialization::CXmlBaseDataObject::kElementLayout));
    if (file->LoadFromFile(path)) {
        int fileVersion = 0;
        file->ReadInt("version", fileVersion);
        file->WriteInt("version", kSettingsVersion);
        if (skinChanged)
            SerializeSkin(*file);
        MergeChangedRows(*file, fileVersion, rowChanged);
    } else {
        // Nothing readable to merge into: the whole document, and a file that does not read kept beside it
        // under a name of its own, so that no copy kept earlier is replaced.
        struct stat status;
        if (stat(path, &status) == 0 && S_ISREG(status.st_mode)) {
            std::string kept;
            if (!System::MoveToFreeName(path, std::string(path) + ".unreadable", &kept)) {
                std::fprintf(stderr, "preferences: %s cannot be read nor kept beside; not written\n", path);
                return false;
            }
            std::fprintf(stderr, "preferences: %s cannot be read; kept as %s\n", path, kept.c_str());
        }
        file.reset(
            new Serialization::CXmlDataObject("GlobalSettings", Serialization::CXmlBaseDataObject::kElementLayout));
        Serialize(*file);
    }
    if (!file->SaveToFile(path)) {
        std::fprintf(stderr, "preferences: %s could not be written; the changes wait for the next save\n", path);
        return false;
    }
    m_savedTexts = texts;
    m_hasSavedTexts = true;
    return true;
}

void CAudioPluginDefaultSettings::MergeChangedRows(
    Serialization::CXmlDataObject& file, int fileVersion, const std::vector<bool> (&rowChanged)[kGroups])
{
    for (int group = 0; group < kGroups; ++group) {
        const std::vector<bool>& changed = rowChanged[group];
        if (std::find(changed.begin(), changed.end(), true) == changed.end())
            continue;
        // Each starts from the defaults, as a Load of the file would.
        if (group == kAutomation) {
            Core::CAutoLock lock(&m_automationLock);
            AutomationCollection merged;
            merged.GetElements().Resize(m_automationSettings.GetCount(), true);
            ResetAutomationSettings(merged);
            MergeRows(file, kGroupNames[group], fileVersion > 1, m_automationSettings, changed, merged);
            continue;
        }
        const bool input = group == kInputCC;
        System::CCriticalSection& rowsLock = input ? m_inputCCLock : m_outputCCLock;
        Core::CAutoLock lock(&rowsLock);
        const MIDICCCollection& own = input ? m_inputCCSettings : m_outputCCSettings;
        MIDICCCollection merged;
        merged.GetElements().Resize(own.GetCount(), true);
        ResetCCSettings(merged, input ? m_inputInfos : m_outputInfos);
        MergeRows(file, kGroupNames[group], true, own, changed, merged);
    }
}

CAudioPluginDefaultSettings::SValueTexts CAudioPluginDefaultSettings::ValueTexts() const
{
    SValueTexts texts;
    texts.skin = CompactText([this](Serialization::IWriteDataStream& stream) { return SerializeSkin(stream); });
    {
        Core::CAutoLock lock(&m_inputCCLock);
        texts.rows[kInputCC] = RowTexts(m_inputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        texts.rows[kOutputCC] = RowTexts(m_outputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        texts.rows[kAutomation] = RowTexts(m_automationSettings);
    }
    return texts;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
