/*
 * Works out the six data-file paths once, at construction, from two folders asked of the system:
 * global.pref lies in the preferences folder, the other five files in the data folder. The paths
 * are only put together; whether the files exist is not looked at here. An unknown folder empties
 * just the paths built on it, so the other folder's paths still stand.
 */
#include "framework/audio/CAudioPluginDllFilePaths.h"

#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/PluginFolders.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// folder / first [/ second] into path; an unknown (empty) folder leaves path empty.
void JoinPath(const Core::CCharString& folder, const char* first, const char* second, Core::CCharString& path)
{
    path.Clear();
    if (folder.GetLength() == 0)
        return;
    System::CFilePath file(folder.GetString());
    file.AppendElement(first);
    if (second)
        file.AppendElement(second);
    path.SetAttached(file.Detach());
}
} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    char* text = nullptr;
    System::GetPluginDataFolder(&text);
    const Core::CCharString dataFolder(text, true);
    // Reset so that a call leaving the pointer untouched cannot pass the data folder on as the
    // preferences folder.
    text = nullptr;
    System::GetUserPreferencesFolder("Zandor", &text);
    const Core::CCharString preferencesFolder(text, true);

    JoinPath(dataFolder, "Model", "model.model", m_model);
    JoinPath(dataFolder, "Model", "shared.model", m_sharedModel);
    JoinPath(dataFolder, "manual.pdf", nullptr, m_manual);
    JoinPath(preferencesFolder, "global.pref", nullptr, m_globalSettings);
    JoinPath(dataFolder, "Skins", "default.xml", m_defaultSkin);
    JoinPath(dataFolder, "Presets", "factory.presets", m_factoryPresets);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
