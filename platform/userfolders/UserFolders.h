#pragma once
#include <string>

namespace Platform {

// The user's folder for preferences: on Linux the configuration folder,
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, else the
// password database's home followed by .config. Empty when no home is known.
// A folder set with SetPreferencesFolderOverride takes precedence.
std::string UserPreferencesFolder();

// Redirects UserPreferencesFolder to the folder given (tests); an empty text
// makes it answer that no preferences folder is known.
void SetPreferencesFolderOverride(const std::string& folder);

// Removes the redirection set with SetPreferencesFolderOverride.
void ClearPreferencesFolderOverride();

} // namespace Platform
