#include "platform/userfolders/UserFolders.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {
std::mutex& OverrideMutex()
{
    static std::mutex m;
    return m;
}
std::string& OverrideFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

void SetPreferencesFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(OverrideMutex());
    OverrideFolder() = folder;
}

std::string UserPreferencesFolder()
{
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        if (!OverrideFolder().empty())
            return OverrideFolder();
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    if (const passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir && pw->pw_dir[0] == '/')
            return std::string(pw->pw_dir) + "/.config";
    return std::string();
}

} // namespace Platform
