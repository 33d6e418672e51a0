#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Morvik {
namespace System {

// Creates one folder (mode 0700, parents are not created); true when it was
// created or already exists.
bool CreateFolder(const char* path);

// True when a file or folder exists at path.
bool FileExists(const char* path);

// The names in a folder ("." and ".." left out), in no particular order; false, names
// unspecified, when the folder cannot be read or holds more than limit names.
bool ListFolder(const char* path, size_t limit, std::vector<std::string>& names);

// Builds root/first/second, creating each of the three folders on the way
// (failures ignored), and stores the array-new path in *out. A null root gives
// a relative path; a null element is skipped.
void BuildFolderPath(const char* root, const char* first, const char* second, char** out);

// Gives path new content without ever leaving it half written: write fills a
// temporary file created exclusively beside it (never an existing file or a
// link; its name fits the name limit whatever the length of path's name),
// which then replaces path in one rename. A link at path keeps its
// place and its target is replaced; an existing file keeps its permissions.
// False, with path as it was and no temporary left, when path is something
// else than a regular file (a folder, a named pipe, a device), or when write
// or any step of the write fails; errno then tells why (EISDIR for a folder
// at path). Temporaries that earlier writes of path left behind when their
// process was killed are removed first.
bool ReplaceFile(const char* path, const std::function<bool(std::FILE&)>& write);

// Moves what is at path (a link itself, not its target) to the first of
// name, name.2, name.3 and so on that is free, never replacing a file there;
// the name it took in *taken. False, path as it was, when it could not be
// moved (a file system without hard links included).
bool MoveToFreeName(const char* path, const std::string& name, std::string* taken);

} // namespace System
} // namespace Morvik
