#include "framework/audio/CAudioPluginDefaultSettings.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/audio/MIDICCSettingsCopy.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TVectorDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/system/CFileLock.h"
#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/FileSystem.h"
#include "framework/foundation/system/PluginFolders.h"
#include <algorithm>
#include <cerrno>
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
// The file's names of the settings vectors, by group.
const char* const kGroupNames[] = {"inputCCSettings", "outputCCSettings", "outputAutomationSettings"};
const int kSettingsVersion = 2;
const int kChannelsPerCCBank = 128;
const int kMIDIChannels = 16;
// Above this many publications per second the editor could not follow anyway.
const double kMaxOutputRefreshRate = Limits::kOutputRefreshRate;

// Bytes of the preferences file a plug-in's creation reads: what its load may cost.
const long long kMaxSettingsFileBytes = Limits::kLoadNanoseconds / Limits::kSettingsFileByteNanoseconds;

// Reads the preferences file at path into file: one whose bytes would cost more than a load may is not parsed
// (refused is set), whatever it holds, nor read when its size tells so first.
bool ReadWithinTheLoad(
    Serialization::CXmlDataObject& file, const char* path, const Core::CStopCheck& stop, size_t& size, bool& refused)
{
    struct stat status;
    if (path && ::stat(path, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > kMaxSettingsFileBytes) {
        size = static_cast<size_t>(status.st_size);
        refused = true;
        return false;
    }
    // One that grows past the bound meanwhile is refused once read.
    std::string bytes;
    const bool read = Serialization::CXmlDataObject::ReadFile(path, bytes, stop);
    size = bytes.size();
    refused = read && static_cast<long long>(size) > kMaxSettingsFileBytes;
    return read && !refused && file.LoadFromFileBytes(bytes, stop);
}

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

bool SameValues(const IMIDICCSetting& a, const IMIDICCSetting& b)
{
    return a.GetChannel() == b.GetChannel() && a.IsEnabled() == b.IsEnabled() && a.GetNumber() == b.GetNumber()
        && a.GetCurve() == b.GetCurve() && a.GetMin() == b.GetMin() && a.GetMax() == b.GetMax();
}

bool SameValues(const IAutomationSetting& a, const IAutomationSetting& b)
{
    return a.IsEnabled() == b.IsEnabled();
}

// Whether two settings vectors differ in a value or in their count.
template <class C>
bool RowsDiffer(const C& a, const C& b)
{
    if (a.GetCount() != b.GetCount())
        return true;
    for (int i = 0; i < a.GetCount(); ++i)
        if (!SameValues(a.GetAt(i), b.GetAt(i)))
            return true;
    return false;
}

// Each value of own that still is saved's takes file's, one value at a time: two instances that changed different
// values of one row keep both. The range is one value: its ends merged apart would make a range neither chose.
void TakeUnchangedValues(const IMIDICCSetting& saved, const IMIDICCSetting& file, IMIDICCSetting& own)
{
    if (own.GetChannel() == saved.GetChannel())
        own.SetChannel(file.GetChannel());
    if (own.IsEnabled() == saved.IsEnabled())
        own.Enable(file.IsEnabled());
    if (own.GetNumber() == saved.GetNumber())
        own.SetNumber(file.GetNumber());
    if (own.GetCurve() == saved.GetCurve())
        own.SetCurve(file.GetCurve());
    if (own.GetMin() == saved.GetMin() && own.GetMax() == saved.GetMax()) {
        own.SetMin(file.GetMin());
        own.SetMax(file.GetMax());
    }
}

void TakeUnchangedValues(const IAutomationSetting& saved, const IAutomationSetting& file, IAutomationSetting& own)
{
    if (own.IsEnabled() == saved.IsEnabled())
        own.Enable(file.IsEnabled());
}

// The rows of own take the file's unchanged values (none without saved rows of the same count to tell which);
// whether any value of own changed.
template <class C>
bool TakeUnchangedRows(const C* saved, const C& file, C& own)
{
    if (!saved || saved->GetCount() != own.GetCount())
        return false;
    const C before = own;
    const int n = std::min(own.GetCount(), file.GetCount());
    for (int i = 0; i < n; ++i)
        TakeUnchangedValues(saved->GetAt(i), file.GetAt(i), own.GetAt(i));
    return RowsDiffer(before, own);
}
} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath)
    : m_skinFile(dataPath ? dataPath->GetDefaultSkinFilePath() : nullptr)
    , m_dataPath(dataPath)
    , m_outputRefreshRate(20.0)
    , m_defaultOutputRefreshRate(20.0)
    , m_hasSaved(false)
    , m_lockWaitMilliseconds(Limits::kPreferencesLockWaitMilliseconds)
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
    // Only a file sets the rate: one read from it stays when the file is written whole.
    if (m_outputRefreshRate != m_defaultOutputRefreshRate)
        ok = stream.WriteDouble("outputRefreshRate", m_outputRefreshRate) && ok;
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
        // An empty text names no skin: made absolute it would be the data folder itself. A text longer than a path
        // names none either, and the settings dialog never makes one.
        const size_t length = std::strlen(skin.GetString());
        if (length > static_cast<size_t>(Limits::kPreferencesSkinPathBytes))
            std::fprintf(
                stderr, "preferences: a skin file of %zu bytes is longer than a path; the default stands in\n", length);
        else if (length > 0) {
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

bool CAudioPluginDefaultSettings::Load(const Core::CStopCheck& stop)
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return true;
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
    const Core::CStopPhase phase(stop, Core::EStopPhase::kSettingsFile);
    Serialization::CXmlDataObject file("Root", Serialization::CXmlBaseDataObject::kElementLayout);
    size_t size = 0;
    bool refused = false;
    const bool read = ReadWithinTheLoad(file, path, stop, size, refused);
    const bool stopped = !read && stop.IsAsked();
    if (read)
        DeSerialize(file);
    else if (refused)
        std::fprintf(stderr,
            "preferences: %s: a file of %zu bytes, at %lld ns a byte, would take the plug-in's creation past %lld ns "
            "of one core's work; the defaults stand in for it\n",
            path, size, static_cast<long long>(Limits::kSettingsFileByteNanoseconds),
            static_cast<long long>(Limits::kLoadNanoseconds));
    else if (!stopped && System::FileExists(path))
        // A file there that does not read may still hold what the user set: the defaults stand in for
        // it, and only a change of this instance writes (and keeps the file beside, see Save).
        std::fprintf(stderr, "preferences: %s cannot be read; the defaults stand in for it\n", path);
    // What was read, or the defaults where there was nothing to read (or the reading was cut short):
    // another instance may write the file meanwhile, and only what this one changes from here may go
    // over what that one wrote.
    m_saved = Values();
    m_hasSaved = true;
    return !stopped;
}

void CAudioPluginDefaultSettings::Update(const Core::CStopCheck& stop)
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return;
    Core::CAutoLock lock(&m_fileLock);
    // The file is replaced whole when written: reading it needs no lock. One missing or unreadable changes nothing.
    Serialization::CXmlDataObject file("Root", Serialization::CXmlBaseDataObject::kElementLayout);
    size_t size = 0;
    bool refused = false;
    if (!ReadWithinTheLoad(file, path, stop, size, refused))
        return;
    SValues read;
    double rate = m_defaultOutputRefreshRate;
    ReadValues(file, read, rate);
    TakeFileValues(read, rate);
}

// Save writes only what this instance changed, value by value (the skin file, each value of a row of a settings
// vector, a row's range as one value): under a lock on a file beside the preferences, it reads the file again, takes
// what it holds for the values this instance did not change, and writes it back with the changed groups, so two
// instances changing different values keep both changes (the last writer wins only a value both changed). Nothing
// changed writes nothing. When another holder keeps the lock past the wait, or the lock file cannot be made, Save says
// which on stderr and goes on without the lock rather than lose the change. What could not be written stays changed,
// for the next Save to write.
bool CAudioPluginDefaultSettings::Save()
{
    const char* path = m_dataPath ? m_dataPath->GetGlobalSettingsFilePath() : nullptr;
    if (!path || !*path)
        return true;
    Core::CAutoLock lock(&m_fileLock);
    bool skinChanged = false;
    bool groupChanged[kGroups] = {};
    const SValues values = Values();
    if (!FindChanges(values, skinChanged, groupChanged))
        return true;
    // What would not read back is not written (see DeSerialize).
    if (values.skin.size() > static_cast<size_t>(Limits::kPreferencesSkinPathBytes)) {
        std::fprintf(stderr, "preferences: a skin file of %zu bytes is longer than a path; %s not written\n",
            values.skin.size(), path);
        return false;
    }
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
    // Read whole: what is written back is the file's content beside this instance's changes, never a part of it.
    if (file->LoadFromFile(path, Core::CStopCheck::ReadWhole())) {
        SValues read;
        double rate = m_defaultOutputRefreshRate;
        ReadValues(*file, read, rate);
        TakeFileValues(read, rate);
        // The file's other content stays as it is.
        file->WriteInt("version", kSettingsVersion);
        if (skinChanged)
            SerializeSkin(*file);
        for (int group = 0; group < kGroups; ++group)
            if (groupChanged[group])
                SerializeGroup(*file, static_cast<EGroup>(group));
        // A file just under what the reader takes grows past it when written again (indented, with the changes):
        // what this plug-in does not know of it (comments, values of other versions) goes, rather than every change
        // from now on.
        std::string printed;
        if (file->Print(printed) && printed.size() > Serialization::kMaxXmlBytes) {
            std::fprintf(stderr,
                "preferences: %s would be larger than %zu bytes; written without what this plug-in does not know of "
                "it\n",
                path, Serialization::kMaxXmlBytes);
            file.reset(
                new Serialization::CXmlDataObject("GlobalSettings", Serialization::CXmlBaseDataObject::kElementLayout));
            Serialize(*file);
        }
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
    m_saved = Values();
    m_hasSaved = true;
    return true;
}

CAudioPluginDefaultSettings::SValues CAudioPluginDefaultSettings::Values() const
{
    SValues values;
    {
        Core::CAutoLock lock(&m_skinLock);
        values.skin = m_skinFile.GetString();
    }
    {
        Core::CAutoLock lock(&m_inputCCLock);
        values.inputCC = m_inputCCSettings;
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        values.outputCC = m_outputCCSettings;
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        values.automation = m_automationSettings;
    }
    return values;
}

bool CAudioPluginDefaultSettings::FindChanges(
    const SValues& values, bool& skinChanged, bool (&groupChanged)[kGroups]) const
{
    skinChanged = !m_hasSaved || values.skin != m_saved.skin;
    groupChanged[kInputCC] = !m_hasSaved || RowsDiffer(values.inputCC, m_saved.inputCC);
    groupChanged[kOutputCC] = !m_hasSaved || RowsDiffer(values.outputCC, m_saved.outputCC);
    groupChanged[kAutomation] = !m_hasSaved || RowsDiffer(values.automation, m_saved.automation);
    return skinChanged || groupChanged[kInputCC] || groupChanged[kOutputCC] || groupChanged[kAutomation];
}

void CAudioPluginDefaultSettings::ReadValues(
    const Serialization::CXmlDataObject& file, SValues& values, double& rate) const
{
    // An instance of the same parameters reads it as Load would.
    ParamInfoCollection inputs, outputs;
    {
        Core::CAutoLock lock(&m_inputCCLock);
        inputs = m_inputInfos;
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        outputs = m_outputInfos;
    }
    CAudioPluginDefaultSettings read(m_dataPath);
    read.SetParamInfos(inputs, outputs);
    read.m_outputRefreshRate = m_defaultOutputRefreshRate;
    read.DeSerialize(file);
    values = read.Values();
    rate = read.m_outputRefreshRate;
}

void CAudioPluginDefaultSettings::TakeFileValues(const SValues& file, double rate)
{
    const SValues* saved = m_hasSaved ? &m_saved : nullptr;
    {
        Core::CAutoLock lock(&m_skinLock);
        if (saved && saved->skin == m_skinFile.GetString())
            m_skinFile.Set(file.skin.c_str());
    }
    bool inputChanged, outputChanged, automationChanged;
    {
        Core::CAutoLock lock(&m_inputCCLock);
        inputChanged = TakeUnchangedRows(saved ? &saved->inputCC : nullptr, file.inputCC, m_inputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_outputCCLock);
        outputChanged = TakeUnchangedRows(saved ? &saved->outputCC : nullptr, file.outputCC, m_outputCCSettings);
    }
    {
        Core::CAutoLock lock(&m_automationLock);
        automationChanged
            = TakeUnchangedRows(saved ? &saved->automation : nullptr, file.automation, m_automationSettings);
    }
    m_outputRefreshRate = rate;
    m_saved = file;
    m_hasSaved = true;
    // The instances using the defaults follow.
    if (inputChanged)
        m_inputCCEvent.Notify();
    if (outputChanged)
        m_outputCCEvent.Notify();
    if (automationChanged)
        m_automationEvent.Notify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
