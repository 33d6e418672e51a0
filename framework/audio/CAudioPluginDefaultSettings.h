#pragma once

#include "framework/audio/CAutomationSetting.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CMTEventProvider.h"

#include <string>
#include <vector>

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

    // Writes "version", "skinFile" and the three settings vectors; true when all writes succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads what the stream holds over the current values; see the class's file format.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // No class identifier: null.
    const char* GetClassID() const { return nullptr; }

    void Load() override;
    bool Save() override;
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
    // (System::CFileLock::kWaitMilliseconds at first).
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
    // The compact text of each value a user changes on its own: the skin file and every row of each group.
    struct SValueTexts
    {
        std::string skin;
        std::vector<std::string> rows[kGroups];
    };

    // Resets v against infos: channel, disabled, number and range per setting.
    static void ResetCCSettings(MIDICCSettings& v, const ParamInfoCollection& infos);
    // Writes the skin file, relative to the data folder when it lies inside it.
    bool SerializeSkin(Serialization::IWriteDataStream& stream) const;
    // Writes the settings vector of the group.
    bool SerializeGroup(Serialization::IWriteDataStream& stream, EGroup group) const;
    // Writes into file, which holds the global settings of version fileVersion, the groups' vectors as the file
    // has them with the rows this instance changed (rowChanged[group][row]) in place of the file's.
    void MergeChangedRows(
        Serialization::CXmlDataObject& file, int fileVersion, const std::vector<bool> (&rowChanged)[kGroups]);
    // The texts of the values as they are now.
    SValueTexts ValueTexts() const;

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
    SValueTexts m_savedTexts;
    bool m_hasSavedTexts;
    System::CCriticalSection m_fileLock;
    int m_lockWaitMilliseconds;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
