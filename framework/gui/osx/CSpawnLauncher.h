#pragma once

#include "framework/gui/osx/IDocumentLauncher.h"

namespace Morvik {
namespace GUI {

// The launcher of the desktop: posix_spawnp, then a wait for the exit status.
class CSpawnLauncher : public IDocumentLauncher
{
public:
    // Spawns the program and waits; -1 when it could not be started or did not exit normally.
    int Run(const std::vector<std::string>& arguments) override;
};

} // namespace GUI
} // namespace Morvik
