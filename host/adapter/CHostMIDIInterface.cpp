#include "host/adapter/CHostMIDIInterface.h"

#include <atomic>

namespace {

std::atomic<HostMIDIOpener> gOpener{nullptr};

} // namespace

HostMIDIOpener GetHostMIDIOpener()
{
    return gOpener.load();
}

void SetHostMIDIOpener(HostMIDIOpener opener)
{
    gOpener.store(opener);
}
