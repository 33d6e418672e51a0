#pragma once

namespace Morvik {
namespace System {

// Stores in *out the array-new path of the plug-in's data folder: beside the
// code image that holds this code, named after the image's base name followed
// by " data". The folder is not created.
void GetPluginDataFolder(char** out);

// Creates and stores in *out the array-new path <preferences>/<subFolder>/<image
// base name>; *out is null when the user has no preferences folder.
void GetUserPreferencesFolder(const char* subFolder, char** out);

} // namespace System
} // namespace Morvik
