/*
 * Ties the chorus to the host: it supplies the product's name and identifier, the filter, the
 * editor and the process group that the host adapter works with. ZANDOR_CHORUS_STEREO selects
 * name, identifier and filter type together, so one source gives two distinct plug-ins. Static
 * objects register the load-time units and the skin model loader while the module loads. After
 * that, CreateProcessGroup hands over a callback, and each call of it builds a fresh filter and
 * editor and joins them in an effect process.
 */
#include "effects/chorus/plugin/ZandorChorusDefinition.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "editor/CSkinEditorWindow.h"
#include "effects/chorus/CChorus.h"
#include "framework/audio/CProcessInfo.h"
#include "framework/audio/MIDICCSettingRegistration.h"
#include "framework/audio/TStereoFromMonoFilter.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/runtime/CLoadTimeInitializer.h"
#include "framework/math/MathLibraryRegistration.h"
#include "host/adapter/CRTASEffectProcess.h"
#include "host/adapter/CRTASProcessGroup.h"
#include "Source/Common/Morvik/SkinEngine/Model/CPluginSkinModelLoader.h"

#include <memory>
#include <mutex>

#ifndef ZANDOR_CHORUS_STEREO
#error "ZANDOR_CHORUS_STEREO must be 1 (stereo build) or 0 (mono build)"
#endif

namespace {

#if ZANDOR_CHORUS_STEREO
const char kProductName[] = "Zandor's Chorus (Stereo)";
constexpr uint32_t kPluginID = FicFourCC("1s63");
#else
const char kProductName[] = "Zandor's Chorus (Mono)";
constexpr uint32_t kPluginID = FicFourCC("1148");
#endif

constexpr int32_t kPluginVersion = 1;
constexpr bool kOffersMonoType = false;
constexpr double kOutputRefreshRate = 20.0;
// Used for both Init calls below, as neither place is given a sample rate.
constexpr double kInitialSampleRate = 44100.0;

// The framework's load-time units besides the value cell (which the
// foundation installs itself): saved functions, curves and MIDI settings are
// created by identifier when a state or preset loads back.
const Morvik::Runtime::CLoadTimeUnit gMathLibraryUnit(
    Morvik::Runtime::ELoadTimeUnit::MathLibrary, &Morvik::Math::RegisterMathLibraryUnit);
const Morvik::Runtime::CLoadTimeUnit gMIDICCSettingUnit(
    Morvik::Runtime::ELoadTimeUnit::MIDICCSetting, &Morvik::Audio::Plugin::RegisterMIDICCSettingUnit);

// The skin engine's loader of the plug-in model's files, once per loaded bundle.
const bool gSkinModelLoaderInstalled = (Morvik::SkinEngine::CPluginSkinModelLoader::Install(), true);

const Morvik::DataModel::Objects::CProductInfo gProductInfo(
    kProductName, "3.63", "Copyright (c) Zandor Audio", "https://www.zandor-audio.example/");

} // namespace

const Morvik::DataModel::Objects::IConstProductInfo* GetPluginProductInfo()
{
    return &gProductInfo;
}

uint32_t GetPluginID()
{
    return kPluginID;
}

// The caller owns the filter returned.
Morvik::Audio::DSP::IFilter* CreatePluginFilter()
{
#if ZANDOR_CHORUS_STEREO
    // CChorus renders one channel; the wrapper makes a stereo filter of it.
    return new Morvik::Audio::DSP::TStereoFromMonoFilter<PluginsFilters::CChorus>();
#else
    return new PluginsFilters::CChorus();
#endif
}

Morvik::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
    return new Morvik::Audio::Plugin::CAudioPluginSkinGUI(std::make_unique<Morvik::Audio::Plugin::CSkinEditorWindow>());
}

double GetPluginOutputRefreshRate()
{
    return kOutputRefreshRate;
}

bool OffersMonoType()
{
    return kOffersMonoType;
}

// The description comes from a filter made for this purpose on the first call; later calls return
// the same object, which stays owned here. If building it throws, call_once leaves the flag unset
// and the next call tries again.
const Morvik::Audio::DSP::IProcessInfo* GetStaticProcessInfo()
{
    static std::once_flag once;
    static std::unique_ptr<Morvik::Audio::DSP::CProcessInfo> info;
    std::call_once(once, [] {
        std::unique_ptr<Morvik::Audio::DSP::IFilter> filter(CreatePluginFilter());
        // The filter is initialised before it is asked for its process info, and is destroyed when
        // the lambda ends, so info is an object of its own that outlives it.
        filter->Init(kInitialSampleRate, nullptr, true);
        info = std::make_unique<Morvik::Audio::DSP::CProcessInfo>(filter->GetProcessInfo());
    });
    return info.get();
}

// Filter must not be null: it is initialised here, before the process that receives it is
// constructed. Null settings are passed on as they are, to Init and to the process alike.
CProcess* CreateRTASEffectProcess(Morvik::Audio::DSP::IFilter* filter,
    const Morvik::Audio::DSP::IFilter::Values* settings, double outputRefreshRate,
    Morvik::Audio::Plugin::IPluginGUI* editor, const Morvik::DataModel::Objects::IConstProductInfo* productInfo)
{
    filter->Init(kInitialSampleRate, settings, true);
    return new MorvikExt::RTASPlugin::CRTASEffectProcess(filter, settings, outputRefreshRate, editor, productInfo);
}

CProcess* CreateEffectProcessCallback()
{
    Morvik::Audio::DSP::IFilter* filter = CreatePluginFilter();
    Morvik::Audio::Plugin::IPluginGUI* editor = nullptr;
    // The filter is still a plain pointer at this point, so a failing editor would leak it; it is
    // deleted and the exception goes on to the caller.
    try {
        editor = CreatePluginGUI();
    } catch (...) {
        delete filter;
        throw;
    }
    return CreateRTASEffectProcess(filter, nullptr, GetPluginOutputRefreshRate(), editor, GetPluginProductInfo());
}

// Only the callback's address is passed on, so no editor is created here. The static process info
// does build one temporary filter if this is its first use.
CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return MorvikExt::RTASPlugin::NewRTASProcessGroup(GetPluginID(), &CreateEffectProcessCallback,
        GetPluginProductInfo(), GetStaticProcessInfo(), kPluginVersion, OffersMonoType());
}
