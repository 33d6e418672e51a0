#pragma once

#include "framework/gui/osx/IDocumentLauncher.h"

namespace Morvik {
namespace GUI {

// The desktop's document opener: starts the program detached (it outlives the
// call and is never waited for, so a slow or long-running opener cannot hold
// up the GUI thread) and answers whether it started.
class CDetachedLauncher : public IDocumentLauncher
{
public:
    // Starts arguments[0] found on the search path with the vector as its arguments; 0 once it runs, -1 when
    // it cannot be found or started.
    int Run(const std::vector<std::string>& arguments) override;
};

} // namespace GUI
} // namespace Morvik
