/*
 * Opens, checks and reads files under a byte limit, refusing anything that is not a regular file.
 * Both the size check and the full read go through the same open step, so pipes, devices and
 * directories are turned away before a read. Failures become CPlugHostError, with the caller's
 * word for the file in the message.
 */
#include "platform/host/RegularFile.h"

#include "platform/host/CPlugHostError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlugHost {

// The caller owns the returned descriptor and must close it; on failure it is closed here before
// the throw.
int OpenRegularFile(const std::string& path, const std::string& what)
{
    const std::string failure = "cannot read " + what + " " + path + ": ";
    // O_NONBLOCK lets the open of a FIFO with no writer return at once instead of hanging before
    // the type can be tested.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw CPlugHostError(failure + std::strerror(errno));
    struct stat status;
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // Reads of a regular file block as usual once it is known to be one.
    if (!regular || ::fcntl(descriptor, F_SETFL, O_RDONLY) != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(descriptor);
        throw CPlugHostError(failure + (regular ? std::strerror(error) : "not a regular file"));
    }
    return descriptor;
}

namespace {

std::string TooLarge(const std::string& path, const std::string& what, size_t maxBytes)
{
    return "cannot read " + what + " " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

void CheckRegularFile(const std::string& path, const std::string& what, size_t maxBytes)
{
    const int descriptor = OpenRegularFile(path, what);
    struct stat status;
    const bool sized = ::fstat(descriptor, &status) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!sized)
        throw CPlugHostError("cannot read " + what + " " + path + ": " + std::strerror(error));
    // The limit is inclusive: a file of exactly maxBytes passes.
    if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        throw CPlugHostError(TooLarge(path, what, maxBytes));
}

std::vector<unsigned char> ReadRegularFile(const std::string& path, const std::string& what, size_t maxBytes)
{
    const int descriptor = OpenRegularFile(path, what);
    std::vector<unsigned char> bytes;
    // Room for what the file holds now, so a large one is not copied as it grows.
    struct stat status;
    // The size is only a hint, so a failed fstat or a size of 0 just skips the reservation. The
    // minimum keeps a huge file from reserving more than maxBytes + 1.
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0)
        bytes.reserve(std::min(static_cast<size_t>(status.st_size), maxBytes) + 1);
    unsigned char chunk[65536];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = count < 0 ? errno : 0;
            break;
        }
        // The excess is at most one chunk: with maxBytes 100000, full reads reach 65536, then
        // 131072, and the loop stops.
        bytes.insert(bytes.end(), chunk, chunk + count);
        // Checked while reading: a file that grows meanwhile stops here too.
        if (bytes.size() > maxBytes)
            break;
    }
    ::close(descriptor);
    if (error != 0)
        throw CPlugHostError("cannot read " + what + " " + path + ": " + std::strerror(error));
    if (bytes.size() > maxBytes)
        throw CPlugHostError(TooLarge(path, what, maxBytes));
    return bytes;
}

} // namespace PlugHost
