/*
 * Publishes a plug-in's parameters, output curves and MIDI settings into a skin model under fixed
 * names such as "dsp.input0" and "midi.input0.cc". Values reach the model through timer proxies,
 * so the model's timer provider is required. MIDI settings are first wrapped as parameters, and
 * the last MIDI message is proxied first and then wrapped. The exposure decides by name which
 * values are created, and helpers that are not registered themselves are handed to the model to
 * own. CPluginPublisher carries the model, exposure and timer through all of these steps.
 */
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "framework/audio/CConstMIDICCMessageTimerProxy.h"
#include "framework/audio/IMIDICCMessage.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/audio/IMIDIController.h"
#include "framework/datamodel/CCaptureParamTimerProxy.h"
#include "framework/datamodel/CConstCaptureCurveTimerProxy.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/core/CCallbackHelper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/runtime/CDynamicObject.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/system/CMTEventProvider.h"

namespace Morvik {
namespace SkinEngine {

using Audio::Plugin::IMIDICCSetting;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {
// Presents the paused state of a proxy as a parameter. Proxy can be any class with matching
// IsPaused and SetPaused methods, which is how parameter and curve proxies share it.
template <class Proxy>
using PauseWrapper
    = DataModel::TCaptureValueWrapper<Proxy, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
// The const form: it is built from a getter and has no setter, since a received message can only
// be read.
typedef DataModel::TConstCaptureValueWrapper<Audio::Plugin::IConstMIDICCMessage, IConstParamInfo, CParamInfo, int,
    Core::CEventProvider>
    MessageWrapper;
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, System::CMTEventProvider>
    MappingIntWrapper;
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>
    MappingFloatWrapper;
typedef DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool,
    System::CMTEventProvider>
    MappingEnableWrapper;

// Publishing into one model, filtered by one exposure.
class CPluginPublisher
{
public:
    // Keeps references and a bare pointer and owns none of them. The publisher itself is a local
    // of ExposePluginObjects, so nothing that outlives that call may hold on to it.
    CPluginPublisher(ISkinModel& model, ISkinModelExposure* exposure, System::ITimerProvider& timer)
        : m_model(model), m_exposure(exposure), m_timer(timer)
    {
    }

    // Zero means that the name was not asked for, and callers then create nothing under it.
    // Without an exposure every name is unrestricted.
    int ParamMask(const std::string& name)
    {
        return m_exposure ? m_exposure->GetParamExposureFlags(name.c_str()) : ExposureFlags::kUnrestricted;
    }
    int CurveMask(const std::string& name)
    {
        return m_exposure ? m_exposure->GetCurveExposureFlags(name.c_str()) : ExposureFlags::kUnrestricted;
    }

    // Hands a heap object to the model, which reaches it through the adapter. The caller may go on
    // using the pointer but must not delete it.
    template <class T>
    void Own(T* object)
    {
        m_model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
    }

    // The helper ties the command to the proxy's value-changed event and is owned by the model. A
    // null command is allowed and attaches nothing, so callers can pass optional commands straight
    // through.
    void Attach(Core::IValueChangedEventProvider& proxy, Core::ICommand* command)
    {
        if (command)
            Own(new CoreUtilities::CCallbackHelper(&proxy.GetValueChangedEvents(), command));
    }

    // The ".paused" companion of a proxy, when requested.
    template <class Proxy>
    void PublishCompanion(const std::string& name, Proxy& proxy)
    {
        // The proxy "dsp.input3" gets the companion "dsp.input3.paused", which has a mask of its
        // own and can be asked for without the proxy.
        const std::string companion = name + ".paused";
        const int mask = ParamMask(companion);
        if (mask == 0)
            return;
        CParamInfo info(0, 0.0f, 1.0f, 0.0f, companion.c_str());
        auto* wrapper = new PauseWrapper<Proxy>(&proxy, &Proxy::IsPaused, &Proxy::SetPaused, nullptr);
        wrapper->GetParamInfo().CopyFrom(info);
        m_model.RegisterConnectedParam(companion.c_str(), wrapper, mask, true);
    }

    // A timer proxy over every element of sources that is asked for by its
    // name (format with the index) or by its ".paused" companion; publish
    // registers it (a proxy asked for by the companion alone is only owned).
    template <class Proxy, class Sources, class Publish, class Attach>
    void PublishProxies(Sources& sources, const char* format, bool curves, Publish publish, Attach attach)
    {
        // The index in the name is the element's position in sources. An element that is skipped
        // still uses up its number, so the names of the others do not shift.
        for (int i = 0; i < sources.GetCount(); ++i) {
            // Ample for the formats used here: "dsp.output_curve" is 16 characters, and even a
            // ten-digit index and the terminator bring it to just 27.
            char buffer[64];
            std::snprintf(buffer, sizeof(buffer), format, i);
            const std::string name = buffer;
            // Only the proxy's own name depends on curves. The companion is a parameter even
            // beside a curve, so it is looked up with ParamMask in both cases.
            const int mask = curves ? CurveMask(name) : ParamMask(name);
            if (mask == 0 && ParamMask(name + ".paused") == 0)
                continue;
            // Exactly one of the two branches below takes the proxy, either by registration or
            // through Own. The companion wrapper points at it, so it is needed even when nobody
            // asked for its own name.
            auto* proxy = new Proxy(sources.GetAt(i), m_timer);
            if (mask != 0)
                publish(name.c_str(), proxy, mask);
            else
                Own(proxy);
            // Commands are attached even to a proxy that was created for its companion alone.
            attach(*proxy);
            PublishCompanion(name, *proxy);
        }
    }

    ISkinModel& m_model;
    ISkinModelExposure* m_exposure;
    System::ITimerProvider& m_timer;
};

std::string IndexedName(const char* format, int index)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, index);
    return buffer;
}

// A parameter without a name gives an empty string, because building a std::string from null is
// not allowed. A label then consists of the suffix alone, such as " CC".
std::string ParamName(const IConstParamInfo& info)
{
    const char* name = info.GetName();
    return name ? name : "";
}

// One published value of a MIDI mapping.
struct SMappingPart
{
    // A plain suffix such as ".cc", appended to the indexed name. It is not passed to snprintf;
    // the prefix is what holds the %d.
    const char* format;
    void (*publish)(
        CPluginPublisher&, const std::string&, int, IMIDICCSetting&, const IConstParamInfo&, Core::ICommand* const*);
};

// Last step for every mapping value: the proxy reads the wrapper, and the model sees the proxy
// under name. The wrapper has to be owned by the model already, since the proxy keeps working
// after this call. commands must point at three entries, any of which may be null.
void PublishMappingProxy(CPluginPublisher& publisher, const std::string& name, int mask, ParamObject& wrapper,
    Core::ICommand* const* commands)
{
    auto* proxy = new CCaptureParamTimerProxy(wrapper, publisher.m_timer);
    publisher.m_model.RegisterParamTimerProxy(name.c_str(), proxy, mask, true);
    for (int i = 0; i < 3; ++i)
        publisher.Attach(*proxy, commands[i]);
}

// Getter, Setter and Max are template arguments, so channel and controller number share one body.
// Max sets both the range shown in the info and the range enforced on writes, which keeps the two
// equal.
template <int (IMIDICCSetting::*Getter)() const, void (IMIDICCSetting::*Setter)(int), int Max>
void PublishMappingInt(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands, const char* suffix, float defaultValue)
{
    // The label joins the parameter's name and the suffix, so "Cutoff" with " Channel" reads
    // "Cutoff Channel". The info is a local that is copied into the wrapper below.
    CParamInfo info(1, 0.0f, static_cast<float>(Max), defaultValue, (ParamName(param) + suffix).c_str(), nullptr,
        nullptr, new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
    auto* wrapper = new MappingIntWrapper(&mapping, Getter, Setter, &mapping.GetChangedEvent());
    wrapper->GetParamInfo().CopyFrom(info);
    // Channels and controller numbers written from outside stay in their range.
    wrapper->SetArgumentRange(0.0f, static_cast<float>(Max));
    publisher.Own(wrapper);
    PublishMappingProxy(publisher, name, mask, *wrapper, commands);
}

// Offers 0 to 16 with 0 as the default, one value more than the 1 to 16 of the last received
// message.
void PublishChannel(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands)
{
    PublishMappingInt<&IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, 16>(
        publisher, name, mask, mapping, param, commands, " Channel", 0.0f);
}

// Offers 0 to 127 with 65 as the default.
void PublishNumber(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands)
{
    PublishMappingInt<&IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, 127>(
        publisher, name, mask, mapping, param, commands, " CC", 65.0f);
}

template <float (IMIDICCSetting::*Getter)() const, void (IMIDICCSetting::*Setter)(float)>
void PublishMappingRange(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands, const char* suffix)
{
    // The limits of a mapping are expressed in the parameter's own terms, so its whole info is
    // copied and just the name replaced. The copy has to come first, or it would overwrite the new
    // name.
    CParamInfo info;
    info.CopyFrom(param);
    info.SetName((ParamName(param) + suffix).c_str());
    auto* wrapper = new MappingFloatWrapper(&mapping, Getter, Setter, &mapping.GetChangedEvent());
    wrapper->GetParamInfo().CopyFrom(info);
    publisher.Own(wrapper);
    PublishMappingProxy(publisher, name, mask, *wrapper, commands);
}

void PublishMin(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands)
{
    PublishMappingRange<&IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin>(
        publisher, name, mask, mapping, param, commands, " min");
}

void PublishMax(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands)
{
    PublishMappingRange<&IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax>(
        publisher, name, mask, mapping, param, commands, " max");
}

void PublishEnabled(CPluginPublisher& publisher, const std::string& name, int mask, IMIDICCSetting& mapping,
    const IConstParamInfo& param, Core::ICommand* const* commands)
{
    // Two states over the range 0 to 1, labelled by the two entries of "Off;On".
    CParamInfo info(0, 0.0f, 1.0f, 0.0f, (ParamName(param) + " Enabled").c_str(), nullptr, nullptr,
        new DataModel::Objects::CEnumToText("Off;On", 0), true);
    // The wrapper is declared over Core::IEnable, so the mapping is viewed through that interface
    // before its address is taken. Its change signal is EnabledChangedEvent, not the
    // GetChangedEvent used for the other four values.
    Core::IEnable& enable = mapping;
    auto* wrapper = new MappingEnableWrapper(
        &enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, &enable.EnabledChangedEvent());
    wrapper->GetParamInfo().CopyFrom(info);
    publisher.Own(wrapper);
    PublishMappingProxy(publisher, name, mask, *wrapper, commands);
}

// Mapping i belongs to parameter i, so both lists have to be in the same order. Callers pass
// either inputs or outputs and null for the other; if both are given, inputs is used.
void PublishMappings(CPluginPublisher& publisher, const char* prefix, Containers::TIVector<IMIDICCSetting>& mappings,
    const Containers::TIConstVector<ParamObject>* inputs, const Containers::TIConstVector<ConstParamObject>* outputs,
    Core::ICommand* const* commands)
{
    static const SMappingPart kParts[] = {
        {".channel", &PublishChannel},
        {".cc", &PublishNumber},
        {".min", &PublishMin},
        {".max", &PublishMax},
        {".enabled", &PublishEnabled},
    };
    // With neither list the count is 0, so the loop does not run and the null outputs is not
    // dereferenced. With 8 mappings and 5 parameters, 5 mappings are published.
    const int params = inputs ? inputs->GetCount() : (outputs ? outputs->GetCount() : 0);
    // A mapping without its parameter has nothing to describe it: walked no further.
    const int count = std::min(mappings.GetCount(), params);
    for (int i = 0; i < count; ++i) {
        IMIDICCSetting& mapping = mappings.GetAt(i);
        const IConstParamInfo& info = inputs ? inputs->GetAt(i).GetInfo() : outputs->GetAt(i).GetInfo();
        for (const SMappingPart& part : kParts) {
            // For prefix "midi.input%d", index 2 and suffix ".cc" the name is "midi.input2.cc".
            // Each of the five values has its own mask, so a skin can ask for one without getting
            // the rest.
            const std::string name = IndexedName(prefix, i) + part.format;
            const int mask = publisher.ParamMask(name);
            if (mask != 0)
                part.publish(publisher, name, mask, mapping, info, commands);
        }
    }
}

void PublishLastMessage(CPluginPublisher& publisher, Audio::Plugin::IMIDIController& controller)
{
    // One proxy serves both values below, so channel and controller number come from the same
    // source. It is created and owned whether or not either of them is asked for.
    auto* proxy = new Audio::Plugin::CConstMIDICCMessageTimerProxy(controller.GetLastMessage(), publisher.m_timer);
    publisher.Own(proxy);
    // Offers the proxy's refresh time under "midi.last_message". This entry is added without
    // consulting the exposure, unlike the values that follow.
    auto* dynamic = new Runtime::CDynamicObject();
    dynamic->AddMember(new Core::TOwnership<Core::IRefreshTime>(proxy, 0), Runtime::MemberIds::IRefreshTime);
    publisher.m_model.GetObjects().Add("midi.last_message", dynamic, true);

    struct SPart
    {
        const char* name;
        const char* infoName;
        float min;
        float max;
        float defaultValue;
        // The getter is the one thing that differs in how the two values are read, so a table row
        // is enough to describe each.
        int32_t (Audio::Plugin::IConstMIDICCMessage::*getter)() const;
    };
    static const SPart kParts[] = {
        {"midi.last_message.channel", "Channel", 1.0f, 16.0f, 1.0f, &Audio::Plugin::IConstMIDICCMessage::GetChannel},
        {"midi.last_message.cc", "CC", 0.0f, 127.0f, 0.0f, &Audio::Plugin::IConstMIDICCMessage::GetNumber},
    };
    for (const SPart& part : kParts) {
        const int mask = publisher.ParamMask(part.name);
        if (mask == 0)
            continue;
        CParamInfo info(1, part.min, part.max, part.defaultValue, part.infoName);
        // The wrapper reads the proxy, not the controller's message, and listens to the proxy's
        // changed event. Its values therefore change when the timer proxy reports a change.
        auto* wrapper = new MessageWrapper(proxy, part.getter, &proxy->GetChangedEvent(), nullptr, nullptr);
        wrapper->GetParamInfo().CopyFrom(info);
        publisher.m_model.RegisterConnectedConstParam(part.name, wrapper, mask, true);
    }
}
} // namespace

// Returns without publishing when connections, the model or its timer provider is missing;
// exposure and the four commands may be null. Each list the plug-in offers is optional too, and a
// missing one leaves the others unaffected.
void ExposePluginObjects(Audio::Plugin::IPluginGUIConnections* connections, ISkinModel* model,
    ISkinModelExposure* exposure, Core::ICommand* first, Core::ICommand* second, Core::ICommand* third,
    Core::ICommand* fourth)
{
    if (!connections || !model || !model->GetTimerProvider())
        return;
    CPluginPublisher publisher(*model, exposure, *model->GetTimerProvider());

    if (auto* inputs = connections->GetInputParams()) {
        // The lambdas capture by reference, which is sound because PublishProxies calls them
        // before it returns and does not store them.
        publisher.PublishProxies<CCaptureParamTimerProxy>(
            *inputs, "dsp.input%d", false,
            [&](const char* name, CCaptureParamTimerProxy* proxy, int mask) {
                model->RegisterParamTimerProxy(name, proxy, mask, true);
            },
            [&](CCaptureParamTimerProxy& proxy) {
                publisher.Attach(proxy, first);
                // Inputs of type 3 get the first command but not the second.
                if (proxy.GetInfo().GetType() != 3)
                    publisher.Attach(proxy, second);
            });
    }
    if (auto* outputs = connections->GetOutputParams()) {
        typedef DataModel::Objects::CConstCaptureParamTimerProxy Proxy;
        // Outputs are read-only proxies, so the attach step is empty and no command is tied to
        // them.
        publisher.PublishProxies<Proxy>(
            *outputs, "dsp.output%d", false,
            [&](const char* name, Proxy* proxy, int mask) {
                model->RegisterConstParamTimerProxy(name, proxy, mask, true);
            },
            [](Proxy&) {});
    }
    if (auto* curves = connections->GetOutputCurves()) {
        typedef DataModel::Objects::CConstCaptureCurveTimerProxy Proxy;
        // The true argument makes the curve's own name go through the curve exposure and not the
        // parameter one.
        publisher.PublishProxies<Proxy>(
            *curves, "dsp.output_curve%d", true,
            [&](const char* name, Proxy* proxy, int mask) {
                model->RegisterConstCurveTimerProxy(name, proxy, mask, true);
            },
            [](Proxy&) {});
    }

    // Without a MIDI controller the work ends here, with the parameters and curves already
    // published.
    Audio::Plugin::IMIDIController* controller = connections->GetMIDIController();
    if (!controller)
        return;
    PublishLastMessage(publisher, *controller);
    // Input and output mappings share the first two commands and differ in the last: third for
    // inputs, fourth for outputs. Each array has the three entries that PublishMappingProxy walks.
    Core::ICommand* const inputCommands[] = {first, second, third};
    Core::ICommand* const outputCommands[] = {first, second, fourth};
    // The parameter list may be null here, in which case PublishMappings counts 0 parameters and
    // publishes no input mapping.
    PublishMappings(publisher, "midi.input%d", controller->GetMIDIInputSettings(), connections->GetInputParams(),
        nullptr, inputCommands);
    PublishMappings(publisher, "midi.output%d", controller->GetMIDIOutputSettings(), nullptr,
        connections->GetOutputParams(), outputCommands);
}

} // namespace SkinEngine
} // namespace Morvik
