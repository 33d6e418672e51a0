/*
 * Describes the plug-in to the host library: the constructor sets the manufacturer and product
 * names, and CreateEffectTypes turns the filter's channel counts into stem formats and adds the
 * types. The mono offer is a separate flag, so SetOffersMonoType has to come before
 * CreateEffectTypes to have an effect. Process creation goes through a callback shared by the
 * whole file, because the function given to each type receives nothing but the type.
 */
#include "host/adapter/CRTASProcessGroup.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "framework/audio/EffectChannelCounts.h"
#include "host/adapter/CEffectTypeRTAS.h"
#include "host/adapter/ShortenName.h"

namespace MorvikExt {
namespace RTASPlugin {

namespace {

constexpr uint32_t kManufacturerID = FicFourCC("zndr");

// Set by ConfigureEffectType just before a type receives CallDefinition; while it is null,
// CallDefinition answers null.
ProcessCreationCallback gCallback = nullptr;

// The types call back with themselves; the definition's callback takes nothing.
CProcess* CallDefinition(CEffectType*)
{
    return gCallback ? gCallback() : nullptr;
}

} // namespace

// Both info pointers are dereferenced here, so neither may be null. The body builds the names from
// m_productInfo, which the initialiser list has already filled.
CRTASProcessGroup::CRTASProcessGroup(uint32_t pluginID, ProcessCreationCallback callback,
    const Morvik::DataModel::Objects::IConstProductInfo* productInfo,
    const Morvik::Audio::DSP::IProcessInfo* processInfo, int32_t version)
    : m_callback(callback)
    , m_pluginID(pluginID)
    , m_productInfo(*productInfo)
    , m_processInfo(*processInfo)
    , m_offersMonoType(false)
{
    SetManufacturer("Zandor\nZND", kManufacturerID);
    SetProduct(BuildPlugInNames(m_productInfo).GetString(), version);
}

CRTASProcessGroup::~CRTASProcessGroup() = default;

int32_t CRTASProcessGroup::Initialize()
{
    return CDSPProcessGroup::Initialize();
}

Morvik::Core::CCharString CRTASProcessGroup::MakeShortName(const Morvik::Core::CCharString& name, int maximum)
{
    Morvik::Core::CCharString copy(name);
    copy.Replace("Zandor's", "ZD");
    copy.Replace("RTAS", "");
    return ShortenName(copy, maximum);
}

Morvik::Core::CCharString CRTASProcessGroup::BuildPlugInNames(const Morvik::DataModel::Objects::IConstProductInfo& info)
{
    const Morvik::Core::CCharString name(info.GetName());
    Morvik::Core::CCharString s(name);
    // The forms with a leading space go first: "Gain (Stereo)" becomes "Gain S", while replacing
    // the bare "(Stereo)" first would leave two spaces.
    s.Replace(" (Stereo)", " S");
    s.Replace(" (Mono)", " M");
    s.Replace("(Stereo)", " S");
    s.Replace("(Mono)", " M");
    s = ShortenName(s, 31);
    s.Append("\n");
    // The two shorter variants start again from the full name, not from the 31-character one.
    s.Append(MakeShortName(name, 16));
    s.Append("\n");
    s.Append(MakeShortName(name, 8));
    return s;
}

int32_t CRTASProcessGroup::StemFormatOfCount(unsigned count)
{
    // Indexed by channel count: 1 gives 0, 2 gives 1 and 8 gives 10. The codes skip values from
    // five channels on, so they cannot be computed as count - 1.
    static const int32_t kFormats[] = {-1, 0, 1, 2, 3, 5, 6, 8, 10};
    return count <= 8 ? kFormats[count] : -1;
}

void CRTASProcessGroup::ConfigureEffectType(CEffectType* type)
{
    if (!type)
        return;
    type->SetName(BuildPlugInNames(m_productInfo).GetString());
    type->SetKey32Answer(6);
    for (int32_t key : {8, 48, 55, 60})
        type->AddSupportKey(key);
    gCallback = m_callback;
    type->SetCallback(&CallDefinition);
}

void CRTASProcessGroup::CreateEffectTypes()
{
    auto* type = new CEffectTypeRTAS(0, m_pluginID, 0);
    ConfigureEffectType(type);
    unsigned inputs = 0, outputs = 0;
    Morvik::Audio::Plugin::GetEffectChannelCounts(&m_processInfo, &inputs, &outputs);
    type->SetStemFormats(StemFormatOfCount(inputs), StemFormatOfCount(outputs), 0);
    AddEffectType(type);
    // A filter with one input and one output already has the mono formats from the first type, so
    // a second would repeat them. The mono type shares the plug-in id and differs in its first
    // argument; its format 0 is what StemFormatOfCount gives for one channel.
    if (m_offersMonoType && !(inputs == 1 && outputs == 1)) {
        auto* mono = new CEffectTypeRTAS(1, m_pluginID, 0);
        ConfigureEffectType(mono);
        mono->SetStemFormats(0, 0, 0);
        AddEffectType(mono);
    }
}

CProcessGroup* NewRTASProcessGroup(uint32_t pluginID, ProcessCreationCallback callback,
    const Morvik::DataModel::Objects::IConstProductInfo* productInfo,
    const Morvik::Audio::DSP::IProcessInfo* processInfo, int32_t version, bool offersMonoType)
{
    auto* group = new CRTASProcessGroup(pluginID, callback, productInfo, processInfo, version);
    group->SetOffersMonoType(offersMonoType);
    return group;
}

} // namespace RTASPlugin
} // namespace MorvikExt
