#pragma once

#include <memory>

#include "framework/audio/CAudioPluginModel.h"
#include "framework/audio/CFilterBypassManager.h"
#include "framework/audio/CGUIConnections.h"
#include "framework/audio/CMIDIController.h"
#include "framework/audio/COutputDataSync.h"
#include "framework/audio/IFilter.h"
#include "framework/audio/IPluginGUI.h"
#include "framework/audio/IPreset.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/containers/TCollection.h"
#include "framework/foundation/containers/TVectorMux.h"
#include "framework/foundation/core/CBool.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/serialization/CIncrementalHistoryManager.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CCriticalSection.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The host-independent core of one plug-in instance: it owns the filter and
// the editor, puts "Bypass" in front of the filter's parameters, keeps the
// bypass manager, the MIDI and automation settings, the undo history, the
// presets and the program name, and writes and reads the instance's state.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable
{
public:
    // A list of parameter infos.
    typedef Containers::TIVector<DataModel::Objects::IConstParamInfo> ParamInfos;
    // The writable input parameter captures.
    typedef IPluginGUIConnections::InputParams InputParams;
    // The read-only output parameter captures.
    typedef IPluginGUIConnections::OutputParams OutputParams;
    // The output curve factories.
    typedef IPluginGUIConnections::OutputCurves OutputCurves;
    // The presets.
    typedef IPluginGUIConnections::Presets Presets;

    // The configuration every core of the loaded plug-in shares.
    class IStaticSettings
    {
    public:
        // The parameter infos of the first core, and the stored settings read
        // (ending early once stop answers yes); later calls do nothing, unless
        // a stop cut the reading short.
        virtual void Init(const ParamInfos& inputInfos, const ParamInfos& outputInfos, const Core::CStopCheck& stop)
            = 0;
        // The default settings.
        virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
        // The data-file paths.
        virtual IAudioPluginDataPath& GetDataPath() = 0;
        virtual ~IStaticSettings() { }
    };

    // The "inputParams" object of the state: "paramCount" and one "param"i per
    // filter parameter, over the input captures (capture 0 is "Bypass").
    class CInputParamsSerializer : public virtual Serialization::ISerializable
    {
    public:
        // Over captures (not owned).
        explicit CInputParamsSerializer(InputParams& captures) : m_captures(captures) { }
        // Writes "paramCount" and the values; nothing without filter parameters.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Sets every filter parameter from its "param"i, clamped into its range;
        // missing or non-numeric values give the default. True when "paramCount" was found.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        InputParams& m_captures;
    };

    // Takes ownership of filter (already initialised), settings and editor;
    // productInfo (may be null) is copied. The core's own reads (the global
    // preferences, the factory bank) end early once stop answers yes: the
    // host's session is ending, and nothing of them is kept then.
    CAudioPluginInternalsBase(DSP::IFilter* filter, DSP::IFilter::Values* settings, double defaultOutputRefreshRate,
        IPluginGUI* editor, const DataModel::Objects::IConstProductInfo* productInfo, const Core::CStopCheck& stop);
    ~CAudioPluginInternalsBase() override;
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;

    // Writes the state document; the AND of every write.
    bool Serialize(Serialization::IWriteDataStream& out) const override;
    // Reads the state document as far as it goes; false when the editor kept its own state for the one read (past
    // its load's bound, said by the editor).
    bool DeSerialize(const Serialization::IReadDataStream& in) override;

    // Fills the connections record and hands it to the editor (when there is one); the plug-in model loads,
    // ending early once stop answers yes.
    void ConnectGUI(
        InputParams* inputParams, OutputParams* outputParams, OutputCurves* outputCurves, const Core::CStopCheck& stop);
    // Detaches the editor; the record keeps its values.
    void DisconnectGUI();
    // Sample rate for the output sync, the bypass fade and the filter.
    void SetSampleRate(double rate, bool resetParameters);
    // The product information: the copy given, else the filter's, else an empty one.
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const;
    // The filter's output-data sync, else the core's own.
    DSP::IOutputDataSync& GetOutputDataSync();
    // Counts n more samples on the core's own sync when the filter has none, then whether output
    // data is due on the sync in use; when it is, that sync starts a new period. The core's own sync
    // is asked without a virtual call: every block asks.
    bool TakeOutputDataDue(int n)
    {
        if (m_filter)
            if (DSP::IOutputDataSync* sync = m_filter->GetOutputDataSync())
                return TakeDue(*sync);
        m_outputDataSync.Advance(n);
        return TakeDue(m_outputDataSync);
    }
    // Loads the factory preset bank at path and builds the presets from it, or
    // the filter's legacy presets when it does not load or stop cut its
    // reading short (done at construction).
    void SelectPresets(const char* bankPath, const Core::CStopCheck& stop);

    // The filter (may be null).
    DSP::IFilter* GetFilter() const { return m_filter.get(); }
    // The editor (may be null).
    IPluginGUI* GetEditor() const { return m_editor.get(); }
    // The bypass manager.
    DSP::CFilterBypassManager& GetBypassManager() { return m_bypass; }
    // "Bypass" followed by the filter's parameters.
    ParamInfos& GetInputParamInfos() { return m_inputParamInfos; }
    // The filter's output parameters.
    const ParamInfos& GetOutputParamInfos() const { return *m_outputParamInfos; }
    // The GUI connections record.
    const CGUIConnections& GetGUIConnections() const { return m_connections; }
    // The plug-in model (its skin models are loaded while the GUI is connected).
    CAudioPluginModel& GetPluginModel() { return m_pluginModel; }
    // The MIDI and automation settings and the last message.
    CMIDIController& GetMIDIController() { return m_midiController; }
    // The three use-default switches.
    DataModel::CBool& GetUseDefaultMIDIInput() { return m_useDefaultMIDIInput; }
    DataModel::CBool& GetUseDefaultMIDIOutput() { return m_useDefaultMIDIOutput; }
    DataModel::CBool& GetUseDefaultAutomationOutput() { return m_useDefaultAutomationOutput; }
    // The factory preset bank as read (a stream that reads nothing without one).
    const Serialization::CXmlBaseDataObject& GetFactoryPresetsDocument() const;
    // The path of the factory preset bank last selected (empty before).
    const char* GetFactoryPresetsPath() const { return m_factoryBankPath.c_str(); }
    // The program name.
    const char* GetProgramName() const { return m_programName.GetString(); }
    // Sets the program name (null empties it).
    void SetProgramName(const char* name) { m_programName.Set(name); }
    // The undo history over the core's state.
    Serialization::CIncrementalHistoryManager& GetHistory() { return m_history; }
    // The lock of the curve functions published to the editor.
    System::CCriticalSection& GetOutputLock() { return m_outputLock; }
    // The presets (never null after construction).
    Presets& GetPresets() { return *m_presets; }

    // The shared configuration, created on the first call.
    static IStaticSettings& GetStaticSettings();

private:
    template <class Sync>
    static bool TakeDue(Sync& sync)
    {
        if (!sync.IsDue())
            return false;
        sync.Reset();
        return true;
    }

    // Default-settings listeners: copy the defaults while the switch is on.
    void OnDefaultMIDIInputChanged();
    void OnDefaultMIDIOutputChanged();
    void OnDefaultAutomationOutputChanged();
    CAudioPluginDefaultSettings& DefaultSettings() const;

    std::unique_ptr<DSP::IFilter> m_filter;
    std::unique_ptr<IPluginGUI> m_editor;
    DSP::CFilterBypassManager m_bypass;
    CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_ownParamInfos;
    Containers::TVectorMux<DataModel::Objects::IConstParamInfo> m_inputParamInfos;
    ParamInfos* m_outputParamInfos;
    CGUIConnections m_connections;
    // The skin models of the plug-in's model files, loaded while connected.
    CAudioPluginModel m_pluginModel;
    std::unique_ptr<DataModel::Objects::CProductInfo> m_productInfo;
    CMIDIController m_midiController;
    DataModel::CBool m_useDefaultMIDIInput;
    DataModel::CBool m_useDefaultMIDIOutput;
    DataModel::CBool m_useDefaultAutomationOutput;
    // The bank, shared with the other cores that read it, and this core's stream over it.
    std::shared_ptr<const Serialization::CXmlDataObject> m_factoryBank;
    std::string m_factoryBankPath;
    std::unique_ptr<const Serialization::CXmlBaseDataObject> m_factoryPresets;
    Core::CCharString m_programName;
    Serialization::CIncrementalHistoryManager m_history;
    IStaticSettings* m_config;
    System::CCriticalSection m_outputLock;
    std::unique_ptr<DSP::IFilter::Values> m_settings;
    Core::TCommand<CAudioPluginInternalsBase> m_midiInputListener; // hears the default MIDI input settings
    Core::TCommand<CAudioPluginInternalsBase> m_midiOutputListener; // hears the default MIDI output settings
    Core::TCommand<CAudioPluginInternalsBase> m_automationListener; // hears the default automation settings
    DSP::COutputDataSync m_outputDataSync;
    std::unique_ptr<Presets> m_presets;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
