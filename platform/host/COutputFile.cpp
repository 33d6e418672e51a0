#include "platform/host/COutputFile.h"

#include "platform/host/CPlugHostError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PlugHost {

COutputFile::COutputFile(const std::string& path, const std::string& what) : fPath(path), fWhat(what)
{
    // An existing output is replaced where it really is (through a link), and only when it is a
    // regular file: a device such as /dev/null must not be replaced by one.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved) {
        fPath = resolved;
        std::free(resolved);
        struct stat status;
        if (stat(fPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            throw CPlugHostError("cannot write " + what + " " + path + ": not a regular file");
    }
    std::vector<char> pattern(fPath.begin(), fPath.end());
    const char suffix[] = ".partial-XXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix));
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        throw CPlugHostError("cannot write " + what + " " + path + ": " + std::strerror(errno));
    // A new file gets the usual permissions, not the private ones of a temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    fTemporary = pattern.data();
}

COutputFile::~COutputFile()
{
    if (!fCommitted)
        std::remove(fTemporary.c_str());
}

void COutputFile::Commit()
{
    if (std::rename(fTemporary.c_str(), fPath.c_str()) != 0)
        throw CPlugHostError("cannot write " + fWhat + " " + fPath + ": " + std::strerror(errno));
    fCommitted = true;
}

} // namespace PlugHost
