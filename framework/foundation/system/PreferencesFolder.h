#pragma once

namespace Morvik {
namespace System {

// Stores in *out an array-new copy of the user's preferences folder (on Linux
// the user's configuration folder), or null when the platform knows none.
void GetPreferencesFolder(char** out);

} // namespace System
} // namespace Morvik
