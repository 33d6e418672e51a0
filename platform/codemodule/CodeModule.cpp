/*
 * Reads the link /proc/self/exe into a local buffer, so the length is known before the caller's
 * buffer is touched; readlink writes no terminator, so one is added.
 */
#include "platform/codemodule/CodeModule.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace Platform {

int GetExecutablePath(char* buffer, uint32_t* size)
{
    if (!size)
        return -1;
    char path[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0) {
        *size = 0;
        return -1;
    }
    path[n] = '\0';
    if (!buffer || *size < uint32_t(n) + 1) {
        *size = uint32_t(n);
        return -1;
    }
    std::memcpy(buffer, path, size_t(n) + 1);
    return 0;
}

} // namespace Platform
