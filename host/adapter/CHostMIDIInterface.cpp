/*
 * Keeps the one opener of the process in an atomic, so it can be replaced and read from different
 * threads.
 */
#include "host/adapter/CHostMIDIInterface.h"

#include "host/adapter/CBoundHostMIDIInterface.h"

#include <atomic>

namespace {

std::atomic<HostMIDIOpener> gOpener{&CBoundHostMIDIInterface::Open};

} // namespace

HostMIDIOpener GetHostMIDIOpener()
{
    return gOpener.load();
}

void SetHostMIDIOpener(HostMIDIOpener opener)
{
    gOpener.store(opener);
}
