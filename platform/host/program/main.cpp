// The stand-in host program: loads plug-ins and drives them as the host does.
#include "platform/host/CStopSignals.h"
#include "platform/host/PlugHostCommands.h"
#include "platform/host/TestStartGate.h"

#include <iostream>

int main(int argc, char** argv)
{
    // First of all: a stop from here on waits until the command notes it (or lets it end the program). The start,
    // plughost, held the signals already, before this program's loader ran; this holds them for a run without it.
    PlugHost::CStopSignals::HoldFromStart();
    PlugHost::PassTestStartGate();
    return PlugHost::RunPlugHost(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
