/*
 * Stores the connections a plug-in offers to its GUI as public pointers and returns them through
 * the read interface. The fields are written directly, and the getters return null for one not yet
 * set. The objects must outlive each record that is still used to reach them, since copies share
 * them.
 */
#pragma once

#include "framework/audio/IPluginGUIConnections.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plain record of the fifteen connections; owns none of them.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
    // Fifteen nulls.
    CGUIConnections() = default;
    ~CGUIConnections() override = default;
    // Copies the pointers, not the objects, so a change made through one record's model shows in
    // the other.
    CGUIConnections(const CGUIConnections&) = default;
    // Takes in fields added later by itself, unlike CopyFrom, which names each one.
    CGUIConnections& operator=(const CGUIConnections&) = default;

    // Takes the fifteen values of another record through its getters; null clears them all.
    void CopyFrom(const IPluginGUIConnections* other);

    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return m_productInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return m_processInfo; }
    // From here on the getters hand out modifiable objects although the record itself is const.
    InputParams* GetInputParams() const override { return m_inputParams; }
    OutputParams* GetOutputParams() const override { return m_outputParams; }
    OutputCurves* GetOutputCurves() const override { return m_outputCurves; }
    IAudioPluginModel* GetModel() const override { return m_model; }
    Serialization::ISerializable* GetState() const override { return m_state; }
    Serialization::IHistoryManager* GetHistory() const override { return m_history; }
    IMIDIController* GetMIDIController() const override { return m_midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_defaultSettings; }
    // Returns the object, not its value, so a caller has to test for null before reading it.
    DataModel::IBool* GetUseDefaultMIDIInput() const override { return m_useDefaultMIDIInput; }
    DataModel::IBool* GetUseDefaultMIDIOutput() const override { return m_useDefaultMIDIOutput; }
    DataModel::IBool* GetUseDefaultAutomationOutput() const override { return m_useDefaultAutomationOutput; }
    Presets* GetPresets() const override { return m_presets; }
    IAudioPluginDataPath* GetDataPath() const override { return m_dataPath; }

    // The fields, filled by the plug-in core.
    const DataModel::Objects::IConstProductInfo* m_productInfo = nullptr;
    // The null initialisers also serve CopyFrom, which clears the record by assigning a default
    // one.
    const DSP::IProcessInfo* m_processInfo = nullptr;
    InputParams* m_inputParams = nullptr;
    OutputParams* m_outputParams = nullptr;
    OutputCurves* m_outputCurves = nullptr;
    IAudioPluginModel* m_model = nullptr;
    Serialization::ISerializable* m_state = nullptr;
    Serialization::IHistoryManager* m_history = nullptr;
    IMIDIController* m_midiController = nullptr;
    IAudioPluginDefaultSettings* m_defaultSettings = nullptr;
    DataModel::IBool* m_useDefaultMIDIInput = nullptr;
    DataModel::IBool* m_useDefaultMIDIOutput = nullptr;
    DataModel::IBool* m_useDefaultAutomationOutput = nullptr;
    IAudioPluginDataPath* m_dataPath = nullptr;
    // Declared after m_dataPath although its getter comes before; the order has no effect, since
    // no initialiser depends on another field.
    Presets* m_presets = nullptr;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
