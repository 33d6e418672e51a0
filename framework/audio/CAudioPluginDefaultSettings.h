#pragma once

#include "framework/audio/CAutomationSetting.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CMTEventProvider.h"

#include <string>

namespace Morvik {
namespace Serialization {
class CXmlDataObject;
}
namespace Audio {
namespace Plugin {

// The global default settings of the loaded plug-in, kept in "global.pref".
// Each group of values has a lock of its own; an operation holds one at a time.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    // The MIDI CC settings of one direction.
    typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> MIDICCCollection;
    // The automation settings.
    typedef CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting> AutomationCollection;
    // Copies of parameter infos.
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
        ParamInfoCollection;
    // A list of parameter infos.
    typedef Containers::TIConstVector<DataModel::Objects::IConstParamInfo> ParamInfos;

    // Empty settings over dataPath (not owned), skin file = the default skin.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath);
    ~CAudioPluginDefaultSettings() override;
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;

    // Writes "version", "skinFile", the three settings vectors and an output refresh rate other than the default
    // (which only a file sets); true when all writes succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads what the stream holds over the current values; see the class's file format.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // No class identifier: null.
    const char* GetClassID() const { return nullptr; }

    bool Load(const Core::CStopCheck& stop) override;
    bool Save() override;
    void Update(const Core::CStopCheck& stop) override;
    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const ConstMIDICCSettings& source) override;
    void SetOutputCCSettings(const ConstMIDICCSettings& source) override;
    void SetAutomationSettings(const ConstAutomationSettings& source) override;
    void GetSkinFile(char** out) override;
    void GetInputCCSettings(MIDICCSettings& target) override;
    void GetOutputCCSettings(MIDICCSettings& target) override;
    void GetAutomationSettings(AutomationSettings& target) override;
    // Publications of output values per second.
    double GetOutputRefreshRate() const { return m_outputRefreshRate; }
    void GetDefaultSkinFile(char** out) override;
    void ResetInputCCSettings(MIDICCSettings& v) override;
    void ResetOutputCCSettings(MIDICCSettings& v) override;
    void ResetAutomationSettings(AutomationSettings& v) override;
    // The refresh rate that Load restores.
    void SetDefaultOutputRefreshRate(double rate) { m_defaultOutputRefreshRate = rate; }
    // The refresh rate that Load restores.
    double GetDefaultOutputRefreshRate() const { return m_defaultOutputRefreshRate; }
    Core::IEventProvider& GetInputCCSettingsChangedEvent() override { return m_inputCCEvent; }
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() override { return m_outputCCEvent; }
    Core::IEventProvider& GetAutomationSettingsChangedEvent() override { return m_automationEvent; }
    Core::IEventProvider& GetFourthChangedEvent() override { return m_fourthEvent; }

    // How long Save waits for another instance holding the preferences' lock, in milliseconds
    // (Limits::kPreferencesLockWaitMilliseconds at first).
    void SetLockWait(int milliseconds) { m_lockWaitMilliseconds = milliseconds; }

    // Takes copies of the parameter infos, sizes the three vectors to them and resets them.
    void SetParamInfos(const ParamInfos& inputInfos, const ParamInfos& outputInfos);

private:
    // The settings vectors, in the file's order after the skin file.
    enum EGroup
    {
        kInputCC,
        kOutputCC,
        kAutomation,
        kGroups
    };
    // The values a user changes: the skin file and the settings vectors.
    struct SValues
    {
        std::string skin;
        MIDICCCollection inputCC;
        MIDICCCollection outputCC;
        AutomationCollection automation;
    };

    // Resets v against infos: channel, disabled, number and range per setting.
    static void ResetCCSettings(MIDICCSettings& v, const ParamInfoCollection& infos);
    // Writes the skin file, relative to the data folder when it lies inside it.
    bool SerializeSkin(Serialization::IWriteDataStream& stream) const;
    // Writes the settings vector of the group.
    bool SerializeGroup(Serialization::IWriteDataStream& stream, EGroup group) const;
    // The values as they are now.
    SValues Values() const;
    // Whether any value differs from what was last read or written (all do before the first Load); which ones, by
    // the skin and the groups.
    bool FindChanges(const SValues& values, bool& skinChanged, bool (&groupChanged)[kGroups]) const;
    // What the document file of the global settings holds over the defaults, as a Load of it reads it.
    void ReadValues(const Serialization::CXmlDataObject& file, SValues& values, double& rate) const;
    // Each value not changed since it was last read or written takes what the file holds (fired as a change of
    // its group), and the file's values become the last read: values changed before stay changed.
    void TakeFileValues(const SValues& file, double rate);

    MIDICCCollection m_inputCCSettings;
    MIDICCCollection m_outputCCSettings;
    AutomationCollection m_automationSettings;
    Core::CCharString m_skinFile;
    const IAudioPluginDataPath* m_dataPath;
    System::CMTEventProvider m_inputCCEvent;
    System::CMTEventProvider m_outputCCEvent;
    System::CMTEventProvider m_automationEvent;
    System::CMTEventProvider m_fourthEvent;
    ParamInfoCollection m_inputInfos;
    ParamInfoCollection m_outputInfos;
    mutable System::CCriticalSection m_inputCCLock;
    mutable System::CCriticalSection m_outputCCLock;
    mutable System::CCriticalSection m_automationLock;
    mutable System::CCriticalSection m_skinLock;
    Core::CCharString m_dataFolder;
    double m_outputRefreshRate;
    double m_defaultOutputRefreshRate;
    // Each value as this object last read or wrote it: Save writes the values that differ from it
    // (every value before the first Load).
    SValues m_saved;
    bool m_hasSaved;
    System::CCriticalSection m_fileLock;
    int m_lockWaitMilliseconds;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
