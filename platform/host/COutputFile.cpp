#include "platform/host/COutputFile.h"

#include "platform/host/CPlugHostError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PlugHost {

COutputFile::COutputFile(const std::string& path, const std::string& what) : fPath(path), fWhat(what)
{
    std::vector<char> pattern(path.begin(), path.end());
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
