#pragma once

namespace Morvik {
namespace SkinEngine {

// The XML library, set up on the first read of a file and held for the life
// of the module: released when the module unloads. Setting it up and down
// around each parse cost as much as the parse of a small skin. The library
// counts its users, so others may set it up and release it beside this.
class CXercesLibrary
{
public:
    // Sets the library up unless it is already; false when that failed (the
    // next call tries again).
    static bool Acquire();

    CXercesLibrary(const CXercesLibrary&) = delete;
    CXercesLibrary& operator=(const CXercesLibrary&) = delete;

private:
    CXercesLibrary();
    ~CXercesLibrary();
};

} // namespace SkinEngine
} // namespace Morvik
