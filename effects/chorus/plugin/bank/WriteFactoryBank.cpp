// Writes the factory preset bank of one deliverable at build time, from the
// chorus's own preset table: one full state document per preset, made by the
// plug-in itself (an instance applies the preset and saves its state), so the
// bank always matches the parameters and the state format of the build.
//
//     WriteFactoryBank <bank file> <scratch preferences folder>
#include "effects/chorus/plugin/ZandorChorusDefinition.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "host/adapter/CRTASEffectProcess.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessType.h"
#include "platform/userfolders/UserFolders.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Random presets draw new values each time they are chosen: a fixed state cannot hold them.
constexpr int kPlainPreset = 0;

int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "WriteFactoryBank: %s: %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: WriteFactoryBank <bank file> <scratch preferences folder>\n");
        return 2;
    }
    // The instance reads and may create its preferences: keep them out of the builder's home.
    Platform::SetPreferencesFolderOverride(argv[2]);
    std::unique_ptr<CProcessGroup> group(CProcessGroup::CreateProcessGroup());
    if (!group || group->Initialize() != 0)
        return Fail("cannot set up the plug-in", argv[0]);
    int32_t index = 0;
    if (group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index) != 0)
        return Fail("cannot create an instance", argv[0]);
    auto* process = dynamic_cast<MorvikExt::RTASPlugin::CRTASEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
    if (!process)
        return Fail("no effect instance", argv[0]);

    Morvik::Audio::Plugin::CAudioPluginInternals& core = process->GetCore();
    const Morvik::Audio::DSP::ILegacyPresets& table = core.GetFilter()->GetLegacyPresets();
    Morvik::Audio::Plugin::CAudioPluginInternals::Presets& presets = core.GetPresets();
    Morvik::Serialization::CXmlDataObject bank("Presets", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    int written = 0;
    for (int i = 0; i < table.GetCount() && i < presets.GetCount(); ++i) {
        if (table.GetAt(i).IsRandom() != kPlainPreset)
            continue;
        presets.GetAt(i).Apply(Morvik::Core::CStopCheck::ReadWhole());
        const std::string name = "Preset" + std::to_string(written);
        if (!bank.WriteObject(name.c_str(), core))
            return Fail("cannot write the state of", table.GetAt(i).GetName());
        ++written;
    }
    if (!bank.WriteInt("PresetCount", written) || !bank.SaveToFile(argv[1]))
        return Fail("cannot write", argv[1]);
    group.reset();
    Platform::ClearPreferencesFolderOverride();
    return 0;
}
