#include "framework/foundation/system/PluginFolders.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/system/CCodeModule.h"
#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/FileSystem.h"
#include "framework/foundation/system/PreferencesFolder.h"

namespace Morvik {
namespace System {

namespace {
// Base name of the file of the image that holds this code.
Core::CCharString ImageBaseName()
{
    const CCodeModule module = CCodeModule::FromAddress(nullptr);
    const CFilePath file(module.GetFileName());
    return Core::CCharString(file.GetBaseNameCopy(), true);
}
} // namespace

void GetPluginDataFolder(char** out)
{
    const CCodeModule module = CCodeModule::FromAddress(nullptr);
    const CFilePath image(module.GetPath());
    CFilePath folder;
    folder.SetAttached(image.GetFolderCopy());
    Core::CCharString name(image.GetBaseNameCopy(), true);
    name.Append(" data");
    folder.AppendElement(name.GetString());
    *out = folder.Detach();
}

void GetUserPreferencesFolder(const char* subFolder, char** out)
{
    *out = nullptr;
    char* preferences = nullptr;
    GetPreferencesFolder(&preferences);
    // Without a preferences folder the path would be relative to the working
    // folder: answer none and create nothing.
    if (!preferences)
        return;
    const Core::CCharString baseName = ImageBaseName();
    BuildFolderPath(preferences, subFolder, baseName.GetString(), out);
    delete[] preferences;
}

} // namespace System
} // namespace Morvik
