#pragma once

#include <string>
#include <vector>

namespace Morvik {
namespace GUI {

// Starts a program with an argument vector (never through a shell).
class IDocumentLauncher
{
public:
    // Runs arguments[0] found on the search path with the whole vector as its
    // arguments; 0 or the launcher's answer, -1 when it could not run.
    virtual int Run(const std::vector<std::string>& arguments) = 0;
    // Destroys the launcher.
    virtual ~IDocumentLauncher() { }
};

} // namespace GUI
} // namespace Morvik
