/*
 * Builds the plug-in core around an optional filter and editor, ties it to one shared
 * configuration, and saves and restores its state. The constructor sizes the MIDI and automation
 * collections to the parameter lists, copies the shared defaults into them and picks a preset
 * collection. ConnectGUI then fills one record of pointers that the models and the editor both
 * receive; the state methods reach the input parameters through the same record and skip them
 * while it has none. Three listeners keep a core that uses the defaults in step with later changes
 * to them.
 */
#include "framework/audio/CAudioPluginInternalsBase.h"

#include "framework/audio/CAudioPluginDllFilePaths.h"
#include "framework/audio/CAudioPluginLegacyPresets.h"
#include "framework/audio/CAudioPluginXMLPresets.h"
#include "framework/audio/CProgramNameDeSerializer.h"
#include "framework/audio/ParamValueClamp.h"
#include "framework/audio/SharedFactoryBank.h"
#include "framework/audio/TAudioPluginConfig.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/foundation/core/Precondition.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/ElementSerialization.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/TVectorDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {
// DeSerialize reads automation settings only from states above version 1; a state without a
// version counts as 0.
const int kStateVersion = 2;
const int kHistoryDepth = 128;
const float kBypassFadeMilliseconds = 10.0f;
const char kSettingPrefix[] = "setting";

// An object without values: written as an empty object, read as nothing.
class CNoValues : public virtual Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The parameter list of an absent filter.
CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& NoParamInfos()
{
    // Static because the core keeps a pointer to this list for its whole life when it has no
    // filter.
    static CoreUtilities::TCollection<CParamInfo, IConstParamInfo> none;
    return none;
}

// The bypass parameter, two-state from 0 to 1 with "Off;On"; every core copies it.
const CParamInfo& BypassInfo()
{
    static const CParamInfo info(
        0, 0.0f, 1.0f, 0.0f, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0), true);
    return info;
}

// Writes collection under name as a "setting" vector.
template <class C>
bool WriteSettings(Serialization::IWriteDataStream& out, const char* name, const C& collection)
{
    const Serialization::TVectorSerializer<typename C::Vector> serializer(&collection.GetElements(), kSettingPrefix);
    return out.WriteObject(name, serializer);
}

// Reads the "setting" vector under name into the existing elements of collection.
template <class C>
void ReadSettings(const Serialization::IReadDataStream& in, const char* name, C& collection)
{
    // The result is dropped: DeSerialize has already put the default settings into the collection
    // before it calls this.
    Serialization::TVectorDeSerializer<typename C::Vector> deserializer(&collection.GetElements(), kSettingPrefix);
    in.ReadObject(name, deserializer);
}

// target reads the object name, or an empty object when the stream has none; target's answer.
bool ReadObjectOrEmpty(const Serialization::IReadDataStream& in, const char* name, Serialization::IDeSerialize& target)
{
    // Presence is probed first: the object's own result says nothing about whether it was there.
    if (Serialization::HasElement<Serialization::IDeSerialize>(in, name))
        return in.ReadObject(name, target);
    // The target still runs its own read, against nothing, so it can fall back to its defaults
    // instead of keeping the values of the state before. CInputParamsSerializer, for one, then
    // sets each parameter to its default.
    const Serialization::CMemDataObject empty;
    return target.DeSerialize(empty);
}
} // namespace

// Capture 0 is the bypass, which the core writes separately, so the stored index is one lower than
// the capture's: with four captures, paramCount is 3 and indices 0 to 2 carry captures 1 to 3.
// With no captures, or the bypass alone, nothing is written and the answer is true.
bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int n = m_captures.GetCount() - 1;
    if (n <= 0)
        return true;
    bool ok = stream.WriteInt("paramCount", n);
    Core::CCharString name;
    for (int i = 0; i < n; ++i) {
        Serialization::MakeIndexedName("param", i, name);
        // The write stands before "&& ok" so that one failure does not skip the parameters after
        // it; the same order is kept in the core's Serialize.
        ok = stream.WriteFloat(name.GetString(), m_captures.GetAt(i + 1).GetValue()) && ok;
    }
    return ok;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const int n = m_captures.GetCount() - 1;
    if (n <= 0)
        return true;
    int count = 0;
    // The count only tells whether the object holds a parameter list. It does not bound the loop,
    // which runs over the captures of this core: a shorter list leaves the rest at their defaults
    // and surplus entries are not read. The captures are set even when the answer is false.
    const bool found = stream.ReadInt("paramCount", count);
    Core::CCharString name;
    for (int i = 0; i < n; ++i) {
        DataModel::TICaptureObject<float, IConstParamInfo>& capture = m_captures.GetAt(i + 1);
        const IConstParamInfo& info = capture.GetInfo();
        Serialization::MakeIndexedName("param", i, name);
        float value = info.GetDefault();
        // A value that is missing, not a number or out of range must not reach the filter as it is.
        stream.ReadFloat(name.GetString(), value);
        capture.SetValue(ClampParamValue(value, info));
    }
    return found;
}

// Takes over filter, settings and editor, which the destructor releases, and copies productInfo.
// The bypass info stands ahead of the filter's in the input list, so filter parameter 0 has index
// 1 here. Without a filter the bypass is the only input parameter and there are no outputs.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter, DSP::IFilter::Values* settings,
    double defaultOutputRefreshRate, IPluginGUI* editor, const DataModel::Objects::IConstProductInfo* productInfo,
    const Core::CStopCheck& stop)
    : m_filter(filter)
    , m_editor(editor)
    , m_ownParamInfos(1, &BypassInfo())
    , m_inputParamInfos(&m_ownParamInfos, filter ? &filter->GetParamInfos() : &NoParamInfos())
    , m_outputParamInfos(filter ? &filter->GetOutputParamInfos() : &NoParamInfos())
    , m_useDefaultMIDIInput(true)
    , m_useDefaultMIDIOutput(true)
    , m_useDefaultAutomationOutput(true)
    , m_programName("User")
    , m_history(this)
    , m_config(&GetStaticSettings())
    , m_settings(settings)
    , m_midiInputListener(this, &CAudioPluginInternalsBase::OnDefaultMIDIInputChanged)
    , m_midiOutputListener(this, &CAudioPluginInternalsBase::OnDefaultMIDIOutputChanged)
    , m_automationListener(this, &CAudioPluginInternalsBase::OnDefaultAutomationOutputChanged)
{
    // The collections get one element per parameter before the listeners are added, because a
    // change notification copies the defaults straight into them. Output CC and automation both
    // follow the output parameters.
    m_midiController.GetInputCollection().GetElements().Resize(m_inputParamInfos.GetCount(), true);
    m_midiController.GetOutputCollection().GetElements().Resize(m_outputParamInfos->GetCount(), true);
    m_midiController.GetAutomationCollection().GetElements().Resize(m_outputParamInfos->GetCount(), true);

    CAudioPluginDefaultSettings& defaults = DefaultSettings();
    defaults.GetInputCCSettingsChangedEvent().AddListener(m_midiInputListener);
    defaults.GetOutputCCSettingsChangedEvent().AddListener(m_midiOutputListener);
    defaults.GetAutomationSettingsChangedEvent().AddListener(m_automationListener);

    if (productInfo)
        m_productInfo = std::make_unique<DataModel::Objects::CProductInfo>(*productInfo);
    m_history.SetMaxDepth(kHistoryDepth);
    // Load restores this rate, so it is handed over before Init and before the rate in force is
    // read below.
    defaults.SetDefaultOutputRefreshRate(defaultOutputRefreshRate);
    m_config->Init(m_inputParamInfos, *m_outputParamInfos, stop);

    // The three use-default flags start as true, so the core begins with the shared settings; this
    // copy does not depend on a change event having been fired.
    defaults.GetInputCCSettings(m_midiController.GetMIDIInputSettings());
    defaults.GetOutputCCSettings(m_midiController.GetMIDIOutputSettings());
    defaults.GetAutomationSettings(m_midiController.GetAutomationOutputSettings());

    // Both syncs get the rate, since GetOutputDataSync hands out the filter's when there is one
    // and the core's own otherwise.
    const double rate = defaults.GetOutputRefreshRate();
    m_outputDataSync.SetRefreshRate(rate);
    if (m_filter && m_filter->GetOutputDataSync())
        m_filter->GetOutputDataSync()->SetRefreshRate(rate);

    SelectPresets(m_config->GetDataPath().GetFactoryPresetsFilePath(), stop);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // The editor lets go of the core first, then the filter and the rest go in this order.
    if (m_editor)
        m_editor->SetPlugin(nullptr);
    m_editor.reset();
    m_filter.reset();
    m_productInfo.reset();
    m_settings.reset();
    m_presets.reset();
    // The default settings are shared and outlive this core, so a listener left behind would be
    // called on a deleted object. Until the removal the handlers use just the flags, the
    // configuration and the MIDI controller, none of which is reset above.
    CAudioPluginDefaultSettings& defaults = DefaultSettings();
    defaults.GetInputCCSettingsChangedEvent().RemoveListener(&m_midiInputListener);
    defaults.GetOutputCCSettingsChangedEvent().RemoveListener(&m_midiOutputListener);
    defaults.GetAutomationSettingsChangedEvent().RemoveListener(&m_automationListener);
}

CAudioPluginDefaultSettings& CAudioPluginInternalsBase::DefaultSettings() const
{
    return m_config->GetDefaultSettings();
}

// One configuration, built on the first call, serves all cores of the loaded plug-in. Each new
// core hands it its own default refresh rate and parameter infos.
CAudioPluginInternalsBase::IStaticSettings& CAudioPluginInternalsBase::GetStaticSettings()
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> config;
    return config;
}

// The old collection goes before the factory document, and the new document is in place before the
// new collection is built. A bank that cannot be had (null) selects the legacy collection and
// leaves the document null, for which GetFactoryPresetsDocument answers with an empty one.
// Pointers to the earlier collection are dead after this call.
void CAudioPluginInternalsBase::SelectPresets(const char* bankPath, const Core::CStopCheck& stop)
{
    m_presets.reset();
    m_factoryPresets.reset();
    m_factoryBank = ReadSharedFactoryBank(bankPath, stop);
    m_factoryBankPath = bankPath ? bankPath : "";
    if (m_factoryBank) {
        m_factoryPresets = m_factoryBank->NewReader();
        m_presets = std::make_unique<CAudioPluginXMLPresets>(this);
    } else {
        m_presets = std::make_unique<CAudioPluginLegacyPresets>(this);
    }
    // A record already handed out must not keep the deleted collection.
    if (m_connections.m_presets)
        m_connections.m_presets = m_presets.get();
}

// The reference holds until the next SelectPresets, which resets the document; callers should ask
// again rather than keep it.
const Serialization::CXmlBaseDataObject& CAudioPluginInternalsBase::GetFactoryPresetsDocument() const
{
    static const Serialization::CXmlBaseDataObject none(nullptr, Serialization::CXmlBaseDataObject::kElementLayout);
    return m_factoryPresets ? *m_factoryPresets : none;
}

// The three parameter sets stay the caller's and are kept as pointers, so they must live until the
// GUI is disconnected. The record is filled completely before its address goes out, first to the
// models and then to the editor, so that the editor meets models already connected. Without a
// filter the process info is null.
void CAudioPluginInternalsBase::ConnectGUI(
    InputParams* inputParams, OutputParams* outputParams, OutputCurves* outputCurves, const Core::CStopCheck& stop)
{
    // The host side always hands its input parameters; outputs and curves are optional.
    MORVIK_PRECONDITION(inputParams);
    m_connections.m_productInfo = &GetProductInfo();
    m_connections.m_processInfo = m_filter ? &m_filter->GetProcessInfo() : nullptr;
    m_connections.m_inputParams = inputParams;
    m_connections.m_outputParams = outputParams;
    m_connections.m_outputCurves = outputCurves;
    m_connections.m_model = &m_pluginModel;
    m_connections.m_state = this;
    m_connections.m_history = &m_history;
    m_connections.m_midiController = &m_midiController;
    m_connections.m_defaultSettings = &DefaultSettings();
    m_connections.m_useDefaultMIDIInput = &m_useDefaultMIDIInput;
    m_connections.m_useDefaultMIDIOutput = &m_useDefaultMIDIOutput;
    m_connections.m_useDefaultAutomationOutput = &m_useDefaultAutomationOutput;
    m_connections.m_presets = m_presets.get();
    m_connections.m_dataPath = &m_config->GetDataPath();
    m_pluginModel.SetGUIConnections(&m_connections, stop);
    if (m_editor)
        m_editor->SetPlugin(&m_connections);
}

// Undoes ConnectGUI in reverse: the editor lets go before the models it was shown are
// disconnected.
void CAudioPluginInternalsBase::DisconnectGUI()
{
    if (m_editor)
        m_editor->SetPlugin(nullptr);
    // The models hold the host adapters' parameters: they go first.
    m_pluginModel.SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
}

void CAudioPluginInternalsBase::SetSampleRate(double rate, bool resetParameters)
{
    m_outputDataSync.SetSampleRate(rate);
    m_bypass.SetSampleRate(rate);
    // Given again after each rate change, as a time in milliseconds spans a different number of
    // samples at each rate: 10 ms are 441 samples at 44100 Hz and 480 at 48000 Hz.
    m_bypass.SetFadeTime(kBypassFadeMilliseconds);
    if (m_filter)
        m_filter->Init(rate, m_settings.get(), resetParameters);
}

// The info given at construction wins over the filter's; with neither, a static empty one keeps
// the reference valid.
const DataModel::Objects::IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_productInfo)
        return *m_productInfo;
    if (m_filter)
        return m_filter->GetProductInfo();
    static const DataModel::Objects::CProductInfo empty("", "", "", "");
    return empty;
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    if (m_filter && m_filter->GetOutputDataSync())
        return *m_filter->GetOutputDataSync();
    return m_outputDataSync;
}

// Copies the new defaults over the core's settings, but only while its flag says it uses them;
// settings of its own are left alone. The two handlers below follow the same rule.
void CAudioPluginInternalsBase::OnDefaultMIDIInputChanged()
{
    if (m_useDefaultMIDIInput.GetValue())
        DefaultSettings().GetInputCCSettings(m_midiController.GetMIDIInputSettings());
}

void CAudioPluginInternalsBase::OnDefaultMIDIOutputChanged()
{
    if (m_useDefaultMIDIOutput.GetValue())
        DefaultSettings().GetOutputCCSettings(m_midiController.GetMIDIOutputSettings());
}

void CAudioPluginInternalsBase::OnDefaultAutomationOutputChanged()
{
    if (m_useDefaultAutomationOutput.GetValue())
        DefaultSettings().GetAutomationSettings(m_midiController.GetAutomationOutputSettings());
}

// A settings vector is written only when its use-default flag is false. With the flag true the
// state holds just the flag, so reading it later takes the defaults of that moment, not those in
// force when it was saved.
bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& out) const
{
    bool ok = out.WriteInt("version", kStateVersion);
    ok = out.WriteString("progName", m_programName.GetString()) && ok;
    // A state written without connected parameters lacks both bypass and inputParams; reading it
    // into a connected core sets bypass to 0 and the other parameters to their defaults.
    InputParams* params = m_connections.GetInputParams();
    if (params && params->GetCount() > 0) {
        const float bypass = params->GetAt(0).GetValue();
        ok = out.WriteFloat("bypass", bypass) && ok;
        const CInputParamsSerializer serializer(*params);
        ok = out.WriteObject("inputParams", serializer) && ok;
    }
    const bool midiInputDefault = m_useDefaultMIDIInput.GetValue();
    ok = out.WriteBool("MIDIInputDefault", midiInputDefault) && ok;
    if (!midiInputDefault)
        ok = WriteSettings(out, "MIDIInputSettings", m_midiController.GetInputCollection()) && ok;
    const bool midiOutputDefault = m_useDefaultMIDIOutput.GetValue();
    ok = out.WriteBool("MIDIOutputDefault", midiOutputDefault) && ok;
    if (!midiOutputDefault)
        ok = WriteSettings(out, "MIDIOutputSettings", m_midiController.GetOutputCollection()) && ok;
    // Without an editor its object is written empty.
    const CNoValues none;
    if (m_editor)
        ok = out.WriteObject("GUI", *m_editor) && ok;
    else
        ok = out.WriteObject("GUI", none) && ok;
    ok = out.WriteObject("model", m_pluginModel) && ok;
    const bool automationDefault = m_useDefaultAutomationOutput.GetValue();
    ok = out.WriteBool("AutomationOutputDefault", automationDefault) && ok;
    if (!automationDefault)
        ok = WriteSettings(out, "AutomationOutputSettings", m_midiController.GetAutomationCollection()) && ok;
    return ok;
}

// Missing elements do not fail the read: each has a fallback, such as the program name "Default".
// Only an editor that did not take its state makes the answer false, and even then everything else
// has been applied.
bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& in)
{
    int version = 0;
    in.ReadInt("version", version);

    CProgramNameDeSerializer name;
    if (name.DeSerialize(in))
        m_programName.Set(name.GetName());
    else
        m_programName.Set("Default");

    CAudioPluginDefaultSettings& defaults = DefaultSettings();
    bool useDefault = true;
    // The defaults are copied in whatever the flag will say, so that settings of the state's own
    // are read over them and not over those of the previous state.
    defaults.GetInputCCSettings(m_midiController.GetMIDIInputSettings());
    in.ReadBool("MIDIInputDefault", useDefault);
    // Set before the state's own settings are read, because the change handler looks at this flag
    // and, while it is true, would copy the defaults over them.
    m_useDefaultMIDIInput.SetValue(useDefault);
    if (!useDefault)
        ReadSettings(in, "MIDIInputSettings", m_midiController.GetInputCollection());

    // Set back to true, or a false read for the MIDI input would carry over to a state that lacks
    // the output flag.
    useDefault = true;
    defaults.GetOutputCCSettings(m_midiController.GetMIDIOutputSettings());
    in.ReadBool("MIDIOutputDefault", useDefault);
    m_useDefaultMIDIOutput.SetValue(useDefault);
    if (!useDefault)
        ReadSettings(in, "MIDIOutputSettings", m_midiController.GetOutputCollection());

    // An editor that kept its own state for the one read has said why; the rest is read all the same.
    const bool editorTook = !m_editor || ReadObjectOrEmpty(in, "GUI", *m_editor);
    ReadObjectOrEmpty(in, "model", m_pluginModel);

    // The models' links may set parameters while their values are applied (a model value linked to
    // a parameter): the parameters come last, so the state's own values stand, as an undo step or a
    // preset had them.
    InputParams* params = m_connections.GetInputParams();
    if (params && params->GetCount() > 0) {
        DataModel::TICaptureObject<float, IConstParamInfo>& bypass = params->GetAt(0);
        float value = 0.0f;
        in.ReadFloat("bypass", value);
        bypass.SetValue(ClampParamValue(value, bypass.GetInfo()));
        CInputParamsSerializer serializer(*params);
        ReadObjectOrEmpty(in, "inputParams", serializer);
    }
    // The skin's links too would pass on the parameters' new values.
    if (m_editor)
        m_editor->FinishStateRead();

    // States up to version 1 end up with the shared automation defaults and the flag true. From
    // version 2 on the flag is read, and if it is false the state's own vector is laid over the
    // defaults just copied.
    defaults.GetAutomationSettings(m_midiController.GetAutomationOutputSettings());
    m_useDefaultAutomationOutput.SetValue(true);
    if (version > 1) {
        useDefault = true;
        in.ReadBool("AutomationOutputDefault", useDefault);
        m_useDefaultAutomationOutput.SetValue(useDefault);
        if (!useDefault)
            ReadSettings(in, "AutomationOutputSettings", m_midiController.GetAutomationCollection());
    }
    return editorTook;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
