#pragma once
// Reading a file a user names: only a regular file is read. A folder, a device
// or a named pipe is refused at once; a pipe is opened without blocking and
// never read, so nothing waits for a writer that never comes.
#include <cstddef>
#include <string>
#include <vector>

namespace PlugHost {

// Largest state, script or skin file read: far above any chunk, far below what would hurt.
constexpr size_t kMaxUserFileBytes = 64 * 1024 * 1024;

// A descriptor open for reading on the regular file at path (blocking reads), which the caller
// closes; throws CPlugHostError "cannot read <what> <path>: <reason>" for anything else.
int OpenRegularFile(const std::string& path, const std::string& what);
// Throws as ReadRegularFile would for a file it cannot read or one of more than maxBytes, without reading it.
void CheckRegularFile(const std::string& path, const std::string& what, size_t maxBytes);
// The whole of a regular file of at most maxBytes; throws CPlugHostError
// "cannot read <what> <path>: <reason>" otherwise.
std::vector<unsigned char> ReadRegularFile(const std::string& path, const std::string& what, size_t maxBytes);

} // namespace PlugHost
