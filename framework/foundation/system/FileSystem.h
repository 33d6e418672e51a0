#pragma once

namespace Morvik {
namespace System {

// Creates one folder (mode 0700, parents are not created); true when it was
// created or already exists.
bool CreateFolder(const char* path);

// True when a file or folder exists at path.
bool FileExists(const char* path);

// Builds root/first/second, creating each of the three folders on the way
// (failures ignored), and stores the array-new path in *out. A null root gives
// a relative path; a null element is skipped.
void BuildFolderPath(const char* root, const char* first, const char* second, char** out);

} // namespace System
} // namespace Morvik
