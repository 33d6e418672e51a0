// The stand-in host program: loads plug-ins and drives them as the host does.
#include "platform/host/PlugHostCommands.h"

#include <iostream>

int main(int argc, char** argv)
{
    return PlugHost::RunPlugHost(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
