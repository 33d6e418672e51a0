#include "platform/host/TestStartGate.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace PlugHost {

void PassTestStartGate()
{
    PassTestGate(std::getenv(kTestStartGateVariable));
}

void PassTestGate(const char* gate)
{
    if (!gate || !*gate)
        return;
    // Opening waits for the test to open the writing end; reading waits for it to close it.
    const int descriptor = open(gate, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    char byte = 0;
    ssize_t read = 0;
    while ((read = ::read(descriptor, &byte, 1)) > 0 || (read < 0 && errno == EINTR)) {
    }
    close(descriptor);
}

} // namespace PlugHost
