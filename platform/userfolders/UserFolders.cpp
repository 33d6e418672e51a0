/*
 * Finds the preferences folder by trying sources in turn and returning the first that qualifies:
 * the override, two environment variables, then the password database. The override is shared by
 * the whole process and guarded by its mutex.
 */
#include "platform/userfolders/UserFolders.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {
struct SOverride
{
    std::mutex mutex;
    bool active = false;
    std::string folder;
};

SOverride& Override()
{
    // Built on first use, so an override can be set even while other statics are being
    // initialised.
    static SOverride o;
    return o;
}
} // namespace

void SetPreferencesFolderOverride(const std::string& folder)
{
    SOverride& o = Override();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.active = true;
    o.folder = folder;
}

void ClearPreferencesFolderOverride()
{
    SOverride& o = Override();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.active = false;
    o.folder.clear();
}

std::string UserPreferencesFolder()
{
    {
        SOverride& o = Override();
        std::lock_guard<std::mutex> lock(o.mutex);
        // The flag decides, not the text, so an empty override is returned as it is.
        if (o.active)
            return o.folder;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value falls through to the next source.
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
