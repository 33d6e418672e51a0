/*
 * Turns the platform layer's string into a buffer the caller owns; an empty string counts as no
 * folder and leaves the null stored first.
 */
#include "framework/foundation/system/PreferencesFolder.h"

#include "framework/foundation/core/StringFunctions.h"

#include "platform/userfolders/UserFolders.h"

#include <cstring>
#include <string>

namespace Morvik {
namespace System {

void GetPreferencesFolder(char** out)
{
    *out = nullptr;
    const std::string folder = Platform::UserPreferencesFolder();
    if (folder.empty())
        return;
    *out = Core::CopyText(folder.c_str());
}

} // namespace System
} // namespace Morvik
