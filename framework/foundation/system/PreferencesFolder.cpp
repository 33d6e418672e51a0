#include "framework/foundation/system/PreferencesFolder.h"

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
    char* copy = new char[folder.size() + 1];
    std::memcpy(copy, folder.c_str(), folder.size() + 1);
    *out = copy;
}

} // namespace System
} // namespace Morvik
